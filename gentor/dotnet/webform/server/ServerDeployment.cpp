/*
 * Builds the set of batch and script files that deploy an application to an IIS server, local or
 * remote. ServerDeploymentFiles is the entry: it gathers the copy batch and the files for the
 * virtual directory, the application pool and the folder permissions, then writes the deployment
 * batch that calls them in turn and moves the local folders to the web root. For a remote server a
 * step has files that name the server's own paths and a local launcher beside them. An empty list
 * means refusal at every level, and one refused file empties the whole set.
 */
#include "ServerDeployment.h"

#include "AppPoolScript.h"
#include "ServerScripts.h"
#include "ServerStepBatches.h"
#include "build/TranslateBatch.h"
#include "VirtualDirectoryScripts.h"

namespace {

constexpr const char16_t* kDeployFailure = u"ZVDEPLOYFAIL";

// Records the failure of the line before in the deployment batch's own variable (a called
// batch sets ZVFAIL for itself).
void recordStepFailure(std::vector<std::u16string>& lines) {
  // "if errorlevel 1" holds for 1 and above, so the second line is needed to catch negative exit
  // codes. The variable is only ever set to 1 here, so a later step that succeeds does not hide an
  // earlier failure.
  lines.push_back(u"if errorlevel 1 set " + std::u16string(kDeployFailure) + u"=1");
  lines.push_back(u"if not errorlevel 0 set " + std::u16string(kDeployFailure) + u"=1");
}

// Without "call", starting a batch from a batch would not return, and the steps after it would not
// run.
void callStep(std::vector<std::u16string>& lines, const std::u16string& batch) {
  lines.push_back(u"call \"" + batch + u"\"");
  recordStepFailure(lines);
}

// Copies the local folder `from` (relative) into `to`; the local folder is removed only when
// its copy succeeded. An optional folder that does not exist is no failure.
void moveFolder(std::vector<std::u16string>& lines, const std::u16string& from, const std::u16string& to,
                const std::u16string& label, bool optional) {
  // The label is a prefix for the jump targets, so each folder moved in one batch needs its own,
  // such as "zvapp" and "zvroot".
  if (optional)
    lines.push_back(u"if not exist \"" + from + u"\\\" goto " + label + u"done");
  lines.push_back(u"if not exist \"" + to + u"\" mkdir \"" + to + u"\"");
  lines.push_back(u"xcopy /Y /E /D /R \"" + from + u"\" \"" + to + u"\\\"");
  // Both tests jump past the "rd" below, so after a failed copy the local folder is still there,
  // and the failure is recorded at the label.
  lines.push_back(u"if errorlevel 1 goto " + label + u"failed");
  lines.push_back(u"if not errorlevel 0 goto " + label + u"failed");
  lines.push_back(u"rd /S /Q \"" + from + u"\"");
  lines.push_back(u"goto " + label + u"done");
  lines.push_back(u":" + label + u"failed");
  lines.push_back(u"set " + std::u16string(kDeployFailure) + u"=1");
  lines.push_back(u":" + label + u"done");
}

// The virtual directory's files; the launcher or local batch is named "createvdir_<app>.bat".
void virtualDirectoryFiles(const IisServerFacts& s, const std::u16string& app, const std::u16string& serverRoot,
                           std::vector<BatchFile>& files) {
  const std::u16string vbs = u"createvroot_" + app + u".vbs";
  const std::u16string bat = u"createvdir_" + app + u".bat";
  // From IIS 7 on, one appcmd batch creates the directory; older versions need an ADSI script and
  // a batch that runs it.
  const bool iis7 = s.MajorVersion >= 7;
  if (!s.IsRemote) {
    const std::u16string folder = s.WebRoot + u"\\" + app;
    if (!iis7)
      files.push_back({vbs, AdsiScriptLines(s.Host, s.SiteName, app)});
    files.push_back({bat, iis7 ? AppCmdBatchLines(folder, s.ToolFolder, s.SiteName, app, bat)
                               : RunScriptBatchLines(vbs, folder, bat)});
  } else {
    // The files with the "r" prefix hold the server's work and use its own paths. The names
    // without it become the local launcher, so the deployment batch calls "createvdir_<app>.bat"
    // in either case.
    const std::u16string rvbs = u"rcreatevroot_" + app + u".vbs";
    const std::u16string rbat = u"rcreatevdir_" + app + u".bat";
    const std::u16string serverApp = serverRoot + app;
    if (!iis7)
      files.push_back({rvbs, AdsiScriptLines(s.Host, s.SiteName, app)});
    files.push_back({rbat, iis7 ? AppCmdBatchLines(serverApp, s.ToolFolder, s.SiteName, app, serverRoot + rbat)
                                : RunScriptBatchLines(serverRoot + rvbs, serverApp, serverRoot + rbat)});
    files.push_back({vbs, RemoteRunScriptLines()});
    files.push_back({bat, LauncherBatchLines(!iis7, app, s.WebRoot, s.Host, serverRoot + rbat)});
  }
}

void appPoolFiles(const IisServerFacts& s, const std::u16string& app, const std::u16string& serverApp,
                  const ServerStepNames& n, std::vector<BatchFile>& files) {
  if (!s.IsRemote) {
    files.push_back({n.AppPoolScript, AppPoolScriptLines()});
    files.push_back({n.AppPoolBatch,
                     AppPoolBatchLines(s.ToolFolder, s.SiteName, app, n.AppPoolListing, n.AppPoolScript, n.AppPoolBatch)});
    return;
  }
  // The server's pair has fixed names, while the names in `n` go to the local launcher. The
  // launcher gets the application folder twice: as the share this machine reaches and as the
  // server's own path.
  const std::u16string script = kAppPoolServerScript;
  const std::u16string batch = kAppPoolServerBatch;
  files.push_back({script, AppPoolScriptLines()});
  files.push_back({batch, AppPoolBatchLines(s.ToolFolder, s.SiteName, app, n.AppPoolListing, serverApp + u"\\" + script,
                                            serverApp + u"\\" + batch)});
  files.push_back({n.AppPoolScript, RemoteRunScriptLines()});
  files.push_back({n.AppPoolBatch, RemoteStepBatchLines({script, batch}, s.WebRoot + u"\\" + app, n.AppPoolScript, s.Host,
                                                        serverApp + u"\\" + batch)});
}

void configDirFiles(const IisServerFacts& s, const std::u16string& app, const std::u16string& serverApp,
                    const ServerStepNames& n, std::vector<BatchFile>& files) {
  // The account that receives the permissions depends on the IIS version, and is the same for a
  // local and a remote server.
  const std::u16string identity = PoolIdentity(s.MajorVersion, kApplicationPool);
  if (!s.IsRemote) {
    files.push_back({n.ConfigDirBatch, PermissionBatchLines(s.WebRoot + u"\\" + app, identity)});
    return;
  }
  const std::u16string batch = kConfigDirServerBatch;
  files.push_back({batch, PermissionBatchLines(serverApp, identity)});
  files.push_back({n.ConfigDirScript, RemoteRunScriptLines()});
  files.push_back({n.ConfigDirBatch, RemoteStepBatchLines({batch}, s.WebRoot + u"\\" + app, n.ConfigDirScript, s.Host,
                                                          serverApp + u"\\" + batch)});
}

}  // namespace

std::vector<std::u16string> ServerCopyBatchLines(const ServerDeployInput& input, const std::u16string& webRoot) {
  const ApplicationFileSet& in = input.Files;
  if (!IsSafeApplicationName(in.ApplicationName))
    return {};
  BatchQuoter q;
  const std::u16string root = q(webRoot);
  const std::u16string app = root + u"\\" + in.ApplicationName;
  const std::u16string common = app + u"_root\\file\\common\\";
  std::vector<std::u16string> lines = {u"set ZVFAIL=0"};
  // The assemblies of an earlier build or another configuration go first.
  if (input.RemoveDeployedAssemblies)
    lines.push_back(u"if exist \"" + app + u"\\bin\" rd /S /Q \"" + app + u"\\bin\"");
  lines.push_back(InitialFolderLine(in, common, q));
  AppendFailureCheck(lines);
  AppendApplicationFileLines(lines, in, {common, app + u"\\bin", app, u"/E", true}, q);
  // The exit code is what the calling batch tests after its "call", which is how a failed copy
  // reaches ZVDEPLOYFAIL.
  lines.push_back(u"exit /b %ZVFAIL%");
  // The quoter is tested only here because the helpers above quote through it too. The empty
  // result makes ServerDeploymentFiles refuse the whole set.
  if (!q.Ok || root.empty())
    return {};
  return lines;
}

std::vector<BatchFile> ServerDeploymentFiles(const ServerDeployInput& input, const IisServerFacts& s,
                                             const ServerStepNames& n) {
  const std::u16string& app = input.Files.ApplicationName;
  if (!IsSafeApplicationName(app))
    return {};
  // A remote server's own paths, from its administrative share.
  std::u16string serverRoot;
  std::u16string serverApp;
  if (s.IsRemote) {
    serverApp = ServerApplicationFolder(s.WebRoot, app);
    if (serverApp.empty())
      return {};
    // Cutting the application's name off the end leaves the prefix to which the names of server
    // files are appended directly. For a local server both texts stay empty and are not used.
    serverRoot = serverApp.substr(0, serverApp.size() - app.size());
  }
  std::vector<BatchFile> files = {{kServerCopyBatch, ServerCopyBatchLines(input, s.WebRoot)}};
  virtualDirectoryFiles(s, app, serverRoot, files);
  const bool iis7 = s.MajorVersion >= 7;
  // The same condition guards the call of this step's batch below; the two must agree, or the
  // deployment batch would call a file that was not made.
  if (iis7)
    appPoolFiles(s, app, serverApp, n, files);
  configDirFiles(s, app, serverApp, n, files);

  const std::u16string root = BatchQuoted(s.WebRoot);
  // The steps run in a fixed order, and a failed one does not stop those after it; the variable
  // carries the failure to the end. The permissions come last, once the application's folder has
  // been copied.
  std::vector<std::u16string> lines = {u"set " + std::u16string(kDeployFailure) + u"=0"};
  callStep(lines, kServerCopyBatch);
  lines.push_back(u"del \"" + std::u16string(kServerCopyBatch) + u"\"");
  callStep(lines, u"createvdir_" + app + u".bat");
  if (iis7)
    callStep(lines, n.AppPoolBatch);
  moveFolder(lines, app, root + u"\\" + app, u"zvapp", false);
  moveFolder(lines, app + u"_root", root + u"\\" + app + u"_root", u"zvroot", true);
  callStep(lines, n.ConfigDirBatch);
  // The batch deletes itself. The parentheses make the command processor read the whole line
  // before running it, so "exit /b" still runs once the file is gone. The variable is expanded at
  // that same moment, after the last step has set it.
  lines.push_back(u"(del \"%~f0\" & exit /b %" + std::u16string(kDeployFailure) + u"%)");
  files.push_back({kServerDeployBatch, std::move(lines)});

  // The set is checked as a whole once complete, so the caller gets either every file or none.
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].Lines.empty() || files[i].Name.empty())
      return {};
    // Two files of one name would leave only the last written.
    for (size_t j = 0; j < i; ++j)
      if (files[j].Name == files[i].Name)
        return {};
  }
  // These two names go into the "call" lines as they stand, so a name that quoting would lengthen
  // is refused.
  for (const std::u16string& name : {n.AppPoolBatch, n.ConfigDirBatch})
    if (BatchQuoted(name).size() != name.size())
      return {};  // temporary names hold no character a batch changes
  return files;
}
