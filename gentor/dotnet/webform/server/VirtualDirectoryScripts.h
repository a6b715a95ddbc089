// Scripts that make a deployed Web Forms application an IIS application. IIS below 7: an ADSI
// script creates the virtual directory and registers ASP.NET 4.0 for it, run by a batch through
// cscript so its failures reach the exit code. IIS 7 and later: a batch creates the pool
// "ZVDotnet4AppPool" and the application with appcmd, each only when it does not exist yet.
// A remote server gets the server-side files over its administrative share and starts them
// through WMI (the launcher batch). Every batch records the failures of its essential lines
// and ends with them. Texts from the server (site, tool folder, web root) are quoted for the
// batch or VBScript they stand in, or refused: a writer then answers no lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The ADSI script for the site numbered `site` (digits only) on `server`: errors are echoed
// and end the script with 1; aspnet_regiis registers the application of that same site.
std::vector<std::u16string> AdsiScriptLines(std::u16string_view server, std::u16string_view site,
                                            std::u16string_view application);

// Creates `folder`, runs `script` with cscript, deletes the script and finally `last` (the
// batch itself, by the path it has where it runs).
std::vector<std::u16string> RunScriptBatchLines(std::u16string_view script, std::u16string_view folder,
                                                std::u16string_view last);

// Creates `folder`, the pool and the application of `site` at "/<application>" with appcmd from
// `tools`, then deletes `last`.
std::vector<std::u16string> AppCmdBatchLines(std::u16string_view folder, std::u16string_view tools,
                                             std::u16string_view site, std::u16string_view application,
                                             std::u16string_view last);

// The launcher for a remote server: copies the server-side script (IIS below 7: `withScript`)
// and batch into `webRoot`, starts `serverBatch` on `server` with the remote-run script, and
// deletes the local files, itself last. Local files are named relative to the build folder.
std::vector<std::u16string> LauncherBatchLines(bool withScript, std::u16string_view application,
                                               std::u16string_view webRoot, std::u16string_view server,
                                               std::u16string_view serverBatch);
