// The files of a deployment to an IIS server, composed before any is written: the server
// deployment batch "deploywebapptoserver.bat" and the batches and scripts it calls (the server
// copy batch "deploytoserver.bat", the virtual directory's, on IIS 7 and later the application
// pool's, and the writable folders' permissions). The deployment batch runs in the build folder
// and names the build folder's files relatively; it copies the staging folder and the virtual
// file system into the web root, removes a local copy only after its copy succeeded, records
// the failure of every step it calls and ends with it (0: success). For a remote server the
// steps that must run on the server are copied there over its administrative share and started
// through WMI. Texts from the project or the server that cannot stand in a batch or script make
// the composition answer no files, so nothing is written or run.
#pragma once

#include <string>
#include <vector>

#include "build/ApplicationFileLines.h"
#include "IisServerCheck.h"

// Temporary names (file names in the build folder) of the application pool's and the
// permissions' steps, made new for every deployment.
struct ServerStepNames {
  std::u16string AppPoolScript;   // .vbs: the pool script (local) or the remote-run script
  std::u16string AppPoolBatch;    // .bat
  std::u16string AppPoolListing;  // .txt: appcmd's listing, in the temporary folder
  std::u16string ConfigDirScript; // .vbs: the remote-run script (remote only)
  std::u16string ConfigDirBatch;  // .bat
};

struct ServerDeployInput {
  ApplicationFileSet Files;
  bool RemoveDeployedAssemblies = false;  // a full build, or the configuration changed
};

struct BatchFile {
  std::u16string Name;  // relative to the build folder
  std::vector<std::u16string> Lines;
};

// The server copy batch: the project's files into the web root's application folder and its
// virtual file system "<application>_root\file\common".
std::vector<std::u16string> ServerCopyBatchLines(const ServerDeployInput& input, const std::u16string& webRoot);

// Every file of the deployment, the deployment batch last; empty when a text is refused.
std::vector<BatchFile> ServerDeploymentFiles(const ServerDeployInput& input, const IisServerFacts& server,
                                             const ServerStepNames& names);

inline constexpr char16_t kServerDeployBatch[] = u"deploywebapptoserver.bat";
inline constexpr char16_t kServerCopyBatch[] = u"deploytoserver.bat";
inline constexpr char16_t kApplicationPool[] = u"ZVDotnet4AppPool";
