// The desktop build on the framework's deploy worker: folders, the full-or-incremental decision,
// the build script, the copies, the post-build commands, the record and the ZVD files. The
// cancel event is tested after every step: a cancelled run ends without a record and is cleaned
// up like a failed one.
#include <windows.h>

#include <fstream>
#include <optional>
#include <vector>

#include "common/build/BatchFile.h"
#include "common/build/BatchQuoting.h"
#include "common/build/RunLimits.h"
#include "DeployCopies.h"
#include "DeployProcess.h"
#include "HostEnvironment.h"
#include "common/build/AssemblyReferences.h"
#include "BuildDecision.h"
#include "BuildScript.h"
#include "TranslatorInputWriter.h"
#include "ProjectInfo.h"
#include "Strings.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostsys.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "zv/utf8.h"
#include "zv/wtext.h"

namespace {

// A folder made by this call (true), found (false), or none (no value).
std::optional<bool> makeFolder(const std::u16string& path) {
  if (CreateDirectoryW(zv::wstring(path).c_str(), nullptr))
    return true;
  if (GetLastError() == ERROR_ALREADY_EXISTS)
    return false;
  return std::nullopt;
}

FILETIME fileTime(std::uint64_t value) {
  FILETIME time{};
  time.dwLowDateTime = static_cast<DWORD>(value);
  time.dwHighDateTime = static_cast<DWORD>(value >> 32);
  return time;
}

// The files of `folder`, one a line: in ANSI where every name has its form there, else in UTF-8
// after a byte-order mark (which the list's reader takes as such).
void writeOleList(const std::u16string& folder, const std::u16string& path) {
  std::u16string names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(zv::wstring(folder + u"\\*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names += zv::u16string(found.cFileName) + u"\r\n";
  if (search != INVALID_HANDLE_VALUE)
    FindClose(search);
  const std::wstring wide = zv::wstring(names);
  BOOL lost = FALSE;
  const int n = names.empty() ? 0
                              : WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                                    nullptr, 0, nullptr, &lost);
  std::string bytes;
  if (n > 0 && !lost) {
    bytes.resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(), n,
                        nullptr, nullptr);
  } else if (!names.empty()) {
    bytes = "\xEF\xBB\xBF" + zv::Utf8FromWide(names);
  }
  std::ofstream out(zv::wstring(path).c_str(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The starter batch of a build in a network folder (NetworkStarterText), written into the
// temporary folder, from which cmd starts it; gone with this object.
class NetworkStarter {
public:
  NetworkStarter() = default;
  NetworkStarter(const NetworkStarter&) = delete;
  NetworkStarter& operator=(const NetworkStarter&) = delete;
  ~NetworkStarter() {
    for (const std::wstring& file : {batch_, reserved_})
      if (!file.empty())
        DeleteFileW(file.c_str());
  }

  // cmd's arguments; empty when the starter cannot be said (Unsayable) or written.
  std::u16string Prepare(const std::u16string& buildFolder, const std::u16string& log) {
    std::u16string logText = log;
    if (log.rfind(u"..\\", 0) != 0)
      logText = BatchPathText(log);
    const std::u16string text = logText.empty() ? std::u16string() : NetworkStarterText(buildFolder, logText);
    if (text.empty()) {
      unsayable_ = true;
      return {};
    }
    wchar_t temp[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH || !GetTempFileNameW(temp, L"zvb", 0, name))
      return {};
    reserved_ = name;
    batch_ = reserved_ + L".bat";
    folder_ = zv::u16string(temp);
    if (folder_.size() > 3 && folder_.back() == u'\\')
      folder_.pop_back();
    if (!WriteBatchFile(zv::u16string(batch_), text))
      return {};
    return StarterArguments(zv::u16string(batch_.substr(batch_.rfind(L'\\') + 1)));
  }
  bool Unsayable() const { return unsayable_; }
  const std::u16string& Folder() const { return folder_; }

private:
  std::wstring reserved_, batch_;
  std::u16string folder_;
  bool unsayable_ = false;
};

}  // namespace

std::u16string ZVIWinFrmGeneratorImpl::BuildFolder() const { return std::u16string(ProjectFolder) + u"_build"; }

ZVSTATUS ZVIWinFrmGeneratorImpl::DoDeploy(ZVIGeneratorBaseImpl*) {
  return zv::Barrier(ZV_FAIL, [&] { return Build() ? ZV_OK : ZV_FAIL; });
}

bool ZVIWinFrmGeneratorImpl::Build() {
  WinFrmProjectSettings& s = Settings;
  s.ClearReferenceAssemblyFiles();
  for (const CZV_String& assembly : GetReferencedAssemblies(Session))
    if (assembly.GetText())
      s.ReferenceAssemblyFiles.push_back(assembly.GetText());
  DeploySucceeded = 0;
  CopyToolDied = false;
  const FILETIME start = RunStartTime();
  RunStart = (static_cast<std::uint64_t>(start.dwHighDateTime) << 32) | start.dwLowDateTime;
  WriteOutput((u"" WINFRM_TEXT_DEPLOYING_TO + s.OutputPath).c_str());
  if (!CreateNestedFolder(s.OutputPath))
    return false;

  const std::u16string build = BuildFolder();
  const std::u16string zvd = build + u"\\zvd";
  const std::u16string configuration = build + (s.DebugBuild ? u"\\Debug" : u"\\Release");
  const std::u16string kept = build + u"\\_inc_src";
  const std::u16string deploy = build + u"\\Deploy";
  std::optional<bool> configurationNew;
  for (const std::u16string* folder : {&build, &zvd, &deploy, &configuration}) {
    std::optional<bool> made = makeFolder(*folder);
    if (!made)
      return false;
    configurationNew = made;
  }

  WinFrmBuildFacts facts;
  facts.ConfigurationFolderNew = *configurationNew;
  facts.ProgramExists = ZVGenFileExists((configuration + u"\\" + s.TargetName + u".exe").c_str()) != 0;
  facts.KeptSourcesExist = ZVGenFileExists(kept.c_str()) != 0;
  facts.Recorded = DeployedInfo;
  facts.AskFullBuildForDebugSymbols = [] {
    return MessageBoxW(GetActiveWindow(), zv::wide(u"" WINFRM_TEXT_DEBUG_SYMBOL_CHANGED),
                       zv::wide(u"" WINFRM_TEXT_WARNING_CAPTION), MB_YESNO | MB_ICONWARNING) == IDYES;
  };
  WinFrmBuildDecision decision = DecideBuild(s, facts);
  if (decision.SignChanged)
    WriteOutput(u"" WINFRM_TEXT_SIGN_CHANGED);
  if (decision.RestoreKeptSources && !CopySourceFiles(kept, build, false))
    decision.ForceFull = true;
  if (IsCancelled(CancelEvent))
    return false;

  CZV_String logPath;
  GetDeployLogPath(&logPath);
  if (logPath.GetText())
    DeleteFileW(zv::wide(logPath.GetText()));

  WinFrmProjectInfo info;
  info.ApplicationName = s.TargetName;
  info.BuildFolder = build;
  info.DashesInIdentifiers = Session && ZVGetProfileInt(Session, u"zv", u"DashesInIdentifiers", 0) == 1;
  info.FullBuild = decision.Full(s);
  if (!WriteAssemblyInfoFile(build, u"AssemblyInfo.cs", WinFrmAssemblyInfo(s)) ||
      !WriteProjectInfoFile(WinFrmBuildFileSet(s, info), build + u"\\projectinfo.txt")) {
    ReportDeployError(u"" WINFRM_TEXT_SCRIPT_NOT_CREATED);
    return false;
  }

  // The script names the manifest tool's folder and a network build folder (cmd cannot start in
  // one): by their short names where the batch's code page lacks a letter, refused before
  // anything runs where there is none.
  char16_t sdkFolder[ZV_PATH_CHARS] = {};
  ZVGenGetSdkFolder(sdkFolder);
  const bool network = IsNetworkFolder(build);
  WinFrmScriptInputs script;
  script.BuildFolder = network ? BatchPathText(build) : build;
  script.SdkFolder = sdkFolder[0] ? BatchPathText(sdkFolder) : std::u16string();
  script.BuildOptions = s.DebugBuild ? u"debug" : u"release";
  script.CreateManifest = s.CreateManifest;
  script.Debug = s.DebugBuild != 0;
  for (const auto& [said, path] : {std::pair{script.BuildFolder, build}, std::pair{script.SdkFolder, std::u16string(sdkFolder)}})
    if (said.empty() && !path.empty()) {
      ReportDeployError(UnsayableInBatchText(path));
      return false;
    }
  NetworkStarter starter;
  const std::u16string arguments =
      network ? starter.Prepare(script.BuildFolder, NetworkStarterLog(build, TargetFolder))
              : BuildScriptArguments(script.BuildFolder, TargetFolder);
  if (arguments.empty()) {
    ReportDeployError(network && !starter.Unsayable() ? std::u16string(u"" WINFRM_TEXT_SCRIPT_NOT_CREATED)
                                                      : UnsayableInBatchText(TargetFolder));
    return false;
  }
  const std::u16string oleList = build + u"\\" + kOleListName;
  DeleteFileW(zv::wstring(oleList).c_str());
  if (!WriteBatchFile(build + u"\\runzv2cs.bat", BuildScriptText(script))) {
    ReportDeployError(u"" WINFRM_TEXT_SCRIPT_NOT_CREATED);
    return false;
  }
  WriteOutput(u"" WINFRM_TEXT_GENERATING);
  WinFrmProcessOutcome run = RunCommandProcessor(*this, arguments, network ? starter.Folder().c_str() : build.c_str());
  if (run.Cancelled || !run.Started)
    return false;
  // The script lists the OLE wrappers it made; the list the target keeps is written from the
  // folder itself, since cmd's listing is in the OEM code page and its reader reads ANSI.
  if (ZVGenFileExists(oleList.c_str())) {
    DeleteFileW(zv::wstring(oleList).c_str());
    writeOleList(build + u"\\ole", GetOleDllListPath());
  }

  // A script that ends well without making the program has not built it.
  const std::u16string program = configuration + u"\\" + s.TargetName + u".exe";
  if (run.ExitCode == 0 && !FileWrittenSince(program, start)) {
    ReportDeployError(NotBuiltText(program));
    run.ExitCode = 1;
  }
  if (run.ExitCode == 0) {
    DeploySucceeded = 1;
  } else {
    WinFrmExitCodeRow row = ScriptExitCodeRow(static_cast<std::int32_t>(run.ExitCode));
    std::u16string log = logPath.GetText() ? logPath.GetText() : u"";
    switch (row.Report) {
      case WinFrmScriptReport::CompilerLog:
        ReportCompilerLog((build + u"\\csc_output_file_name.txt").c_str());
        break;
      case WinFrmScriptReport::Message:
        ReportDeployError(zv::format(ScriptMessageText(row.MessageId), log));
        break;
      case WinFrmScriptReport::FullBuildHint:
        if (s.FullBuild == 0)
          ReportDeployError(u"" WINFRM_TEXT_TRY_FULL_BUILD);
        break;
      case WinFrmScriptReport::ToolDied:
        ReportDeployError(ScriptToolDiedText(u"runzv2cs.bat", log));
        break;
      case WinFrmScriptReport::None:
        if (IsCrashExitCode(run.ExitCode))
          ReportDeployError(CrashExitText(u"cmd.exe", run.ExitCode));
        break;
    }
  }

  if (DeploySucceeded) {
    if (ReadiesOutputFolder(s, decision, DeployedInfo))
      ZVGenPrepareBuildFolder(s.OutputPath.c_str());
    if (!FinishSuccessfulBuild(build, kept, zvd))
      return false;
  }
  ReportToolLog(CZV_String((build + u"\\log.txt").c_str()));
  ZVGenPrepareBuildFolder(build.c_str());
  return true;
}

std::vector<PlannedPath> ZVIWinFrmGeneratorImpl::PlannedRunPaths() const {
  const WinFrmProjectSettings& s = Settings;
  const std::u16string build = BuildFolder();
  const std::u16string configuration = s.DebugBuild ? u"Debug\\" : u"Release\\";
  const auto nameOf = [](const std::u16string& path) { return path.substr(path.rfind(u'\\') + 1); };
  std::vector<PlannedPath> planned = {
      {build, std::u16string(kCompilerOutputName)},
      {build, u"_inc_src\\AssemblyInfo.cs"},
      {build, configuration + s.TargetName + u".Ole.dll"},
      {build, u"ole\\" + s.TargetName + u".Ole.dll"},
      {build, u"Deploy\\" + ProjectNameText() + u".xml"},
      {s.ZVTargetFolder, ProjectNameText() + u"_oledllname.txt"},
      {s.OutputPath, s.ExeFileName + u".manifest"},
      {s.OutputPath, s.TargetName + u".Ole.dll"},
  };
  for (const std::u16string& library : s.ZVLibraryFiles)
    planned.push_back({build, u"zvd\\" + nameOf(library)});
  for (const auto* list : {&s.Win32LibraryFiles, &s.ReferenceAssemblyFiles})
    for (const std::u16string& file : *list)
      planned.push_back({s.OutputPath, nameOf(file)});
  for (const WinFrmResourceFile& entry : s.ResourceFiles)
    planned.push_back({s.OutputPath, entry.FileName});
  return planned;
}

// Steps after a script run that succeeded; false when the run is to stop (cancel, ZVD failure).
bool ZVIWinFrmGeneratorImpl::FinishSuccessfulBuild(const std::u16string& build,
                                                   const std::u16string& kept, const std::u16string& zvd) {
  WinFrmProjectSettings& s = Settings;
  auto cancelled = [&] {
    if (!IsCancelled(CancelEvent))
      return false;
    DeploySucceeded = 0;  // a cancelled run leaves no record and is cleaned up
    return true;
  };
  if (s.DebugBuild)
    CopySourceFiles(build, kept, true);
  for (bool (ZVIWinFrmGeneratorImpl::*step)() : {&ZVIWinFrmGeneratorImpl::CopyBuildOutput,
                                                 &ZVIWinFrmGeneratorImpl::CopyWin32Dlls,
                                                 &ZVIWinFrmGeneratorImpl::CopyReferencedAssemblies,
                                                 &ZVIWinFrmGeneratorImpl::CopyResourceFiles}) {
    (this->*step)();
    if (cancelled())
      return false;
    // A copy tool that died ends the run (it said so); a copy that merely failed does not.
    if (CopyToolDied) {
      DeploySucceeded = 0;
      return true;
    }
  }
  const std::vector<std::u16string>& lines = s.DebugBuild ? s.PostBuildCmdLines : s.PostBuildRCmdLines;
  std::vector<CZV_String> commands;
  for (const std::u16string& line : lines)
    commands.emplace_back(line.c_str());
  DeploySucceeded = RunCommand(static_cast<std::int32_t>(commands.size()), commands.data(), CancelEvent) ? 1 : 0;
  if (cancelled())
    return false;
  if (!DeploySucceeded)
    return true;  // the failed command is reported; the translator log still is
  // A failed ZVD build fails the run; the record is written last, only for a complete run.
  if (!GenerateZvdFiles(zvd)) {
    DeploySucceeded = 0;
    return false;
  }
  if (cancelled())
    return false;
  // The program is where the settings say, copied in this run.
  if (!FileWrittenSince(GetExecutablePath(), fileTime(RunStart))) {
    ReportDeployError(NotBuiltText(GetExecutablePath()));
    DeploySucceeded = 0;
    return true;
  }
  WriteDeployedInfo();
  return true;
}
