// Batches of the two configuration steps that end a deployment to an IIS server (the
// application pool's settings and the writable folders' permissions), and the launcher that
// runs a step's batch on a remote server: it copies the step's files into the application
// folder over the server's administrative share and starts the batch there through WMI.
// Every batch records the failures of its essential lines and ends with them; texts from the
// project or the server are quoted for the batch or refused, and a writer then answers no lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "build/TranslateBatch.h"

// The fixed names of the server-side files on a remote server.
inline constexpr char16_t kAppPoolServerScript[] = u"zvchangeapppoolpropfordotnetdeployment.vbs";
inline constexpr char16_t kAppPoolServerBatch[] = u"zvchangeapppoolpropfordotnetdeployment.bat";
inline constexpr char16_t kConfigDirServerBatch[] = u"zvconfigdirfordotnetdeployment.bat";

// Each text quoted for a batch (BatchQuoted); false when one cannot stand there.
template <size_t N>
bool BatchQuotedAll(const std::u16string_view (&texts)[N], std::u16string (&quoted)[N]) {
  for (size_t i = 0; i < N; ++i)
    if ((quoted[i] = BatchQuoted(texts[i])).empty())
      return false;
  return true;
}

// Appends the lines that record a failure of the line before: exit codes above 0 and below 0.
void AppendFailureCheck(std::vector<std::u16string>& lines);

// The application folder as the server sees it, from the web root in the administrative-share
// form "\\server\E$\path": "E:\path\<application>" (a "$" in the path stays there). Empty
// for a web root without that form.
std::u16string ServerApplicationFolder(std::u16string_view webRoot, std::u16string_view application);

// Lists the application "<site>/<application>" with appcmd from `tools` into `listingName` in
// the running user's temporary folder (never the served folder), runs the application-pool
// script `script` on it with cscript, deletes the listing and the script, and finally `last`.
std::vector<std::u16string> AppPoolBatchLines(std::u16string_view tools, std::u16string_view site,
                                              std::u16string_view application, std::u16string_view listingName,
                                              std::u16string_view script, std::u16string_view last);

// Copies `files` into `destination`, runs `serverBatch` on `server` with the remote-run script
// `runScript`, deletes `files` and `runScript`, and itself last.
std::vector<std::u16string> RemoteStepBatchLines(const std::vector<std::u16string>& files,
                                                 std::u16string_view destination, std::u16string_view runScript,
                                                 std::u16string_view server, std::u16string_view serverBatch);
