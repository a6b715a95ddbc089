// The Web Forms deploy sequence on the deploy worker: the full-build decisions, the settings
// snapshot, the build through the machine (WindowsBuildHost), and after success the record of
// the deployment and the version file. The outcome is DeploySucceeded.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "common/build/BatchFile.h"
#include "common/build/BatchQuoting.h"
#include "DeployDecisions.h"
#include "HostText.h"
#include "common/build/AssemblyReferences.h"
#include "Build.h"
#include "ModuleInstance.h"
#include "TranslatorInputWriter.h"
#include "WebFormDeployParameters.h"
#include "DeployResources.h"
#include "record/WebFormDeployedInfo.h"
#include "server/ServerQueries.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// Text in the code page in force; false when a character has no form there.
bool toCodePage(const std::u16string& text, std::string& out) {
  out.clear();
  // WideCharToMultiByte fails on a length of zero, so empty text is answered before the calls.
  if (text.empty())
    return true;
  BOOL lost = FALSE;
  // The first call has no buffer and returns only the byte count; the second fills a buffer of
  // that size. WC_NO_BEST_FIT_CHARS makes a character that has only a lookalike in the code page
  // count as lost instead of being swapped for it.
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, zv::wide(text.c_str()), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, &lost);
  out.resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, zv::wide(text.c_str()), static_cast<int>(text.size()), out.data(), n,
                      nullptr, &lost);
  // The text in `out` is filled in even when characters were lost: Log writes it all the same,
  // while WriteBatch then writes no file.
  return !lost;
}

// The machine side of one build: RunWebFormBuild is given this object and reaches files, programs,
// messages and the cancel state through it. It keeps references to the generator and the
// parameters, so both must outlive it. The start time, the log and the reserved names belong to a
// single run, so each run needs a new object.
class WindowsBuildHost final : public BuildHost {
public:
  // The log path must stay the one that GetDeployLogPath reports.
  WindowsBuildHost(ZVIWebformGeneratorImpl& generator, const WebFormDeployParameters& parameters)
      : g_(generator), p_(parameters), log_(std::u16string(TextOf(parameters.BuildFolder)) + u"\\DeployLog.txt") {
    // The log of this run starts empty.
    HANDLE file = CreateFileW(zv::wide(log_.c_str()), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A log that cannot be created does not stop the run; Log tries to open or create it again for
    // each message.
    if (file != INVALID_HANDLE_VALUE)
      CloseHandle(file);
  }

  ~WindowsBuildHost() override {
    for (const std::wstring& name : reserved_)
      DeleteFileW(name.c_str());
  }

  bool MakeFolder(const std::u16string& path) override {
    // A folder left by an earlier build counts as made. Only the last part of the path is created,
    // so the parent must exist already.
    return CreateDirectoryW(zv::wide(path.c_str()), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
  }
  bool Exists(const std::u16string& path) override { return ZVGenFileExists(path.c_str()) != 0; }
  void RemoveTree(const std::u16string& path) override { ZVGenReleaseText(path.c_str()); }
  bool RemoveFile(const std::u16string& path) override { return DeleteFileW(zv::wide(path.c_str())) != 0; }
  bool CopyOneFile(const std::u16string& from, const std::u16string& to) override {
    // FALSE lets the copy overwrite a file that is already at the target.
    return CopyFileW(zv::wide(from.c_str()), zv::wide(to.c_str()), FALSE) != 0;
  }
  bool WriteBytes(const std::u16string& path, const std::string& bytes) override {
    HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return false;
    DWORD written = 0;
    // A write that stores fewer bytes than asked is a failure too, for instance on a full disk.
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
  }
  bool ReadBytes(const std::u16string& path, std::string& bytes) override {
    HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return false;
    char buffer[16384];
    DWORD read = 0;
    // ReadFile succeeds with zero bytes at the end of the file, which ends the loop. The size
    // limit is 268435456 bytes (256 MiB).
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read && bytes.size() < (256u << 20))
      bytes.append(buffer, read);
    CloseHandle(file);
    return true;
  }
  // A character the file's code page cannot hold would change the command: no file then. cmd
  // reads a batch in the OEM code page, cscript a script in the ANSI one.
  bool WriteBatch(const std::u16string& path, const std::vector<std::u16string>& lines) override {
    const std::u16string text = BatchText(lines);
    std::string bytes;
    // The length test keeps the subtraction from wrapping for names under four characters. The
    // match is case-sensitive: "run.vbs" takes the script path below, "run.VBS" is written as a
    // batch.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, u".vbs") != 0)
      return WriteBatchFile(path, text);
    // The conversion comes first, so a script with a lost character never creates or truncates the
    // file.
    return toCodePage(text, bytes) && WriteBytes(path, bytes);
  }
  bool Sayable(const std::u16string& text) override { return SayableInBatch(text); }
  std::u16string BatchPath(const std::u16string& path) override { return BatchPathText(path); }
  bool WrittenSinceStart(const std::u16string& path) override { return FileWrittenSince(path, start_); }
  bool WriteAssemblyInfo(const std::u16string& folder, const std::u16string& name,
                         const AssemblyInfoArguments& values) override {
    return WriteAssemblyInfoFile(folder, name, values);
  }
  bool WriteProjectInfo(const BuildFileSetValues& values, const std::u16string& path) override {
    return WriteProjectInfoFile(values, path);
  }
  std::u16string BuildCall(bool debug) override { return BuildCallArgument(debug); }
  RunOutcome RunCommand(const std::u16string& folder, const std::u16string& parameters) override {
    // The parameters reach cmd.exe unchanged, so the caller supplies its switches as well as the
    // command.
    return run(commandInterpreter(), zv::wstring(parameters), zv::wstring(folder));
  }
  RunOutcome RunProgram(const std::u16string& program, const std::u16string& parameters) override {
    std::wstring path = zv::wstring(program);
    // Trailing spaces are cut so that the path names the file itself: "tool.exe  " becomes
    // "tool.exe". The program then runs in the current folder, as no folder is passed.
    while (!path.empty() && path.back() == L' ')
      path.pop_back();
    return run(path, zv::wstring(parameters), std::wstring());
  }
  // From Windows Vista on, the server deployment asks for elevation. Where the system cannot
  // ask for it, the command runs as the user; an elevation the user refused fails the step.
  RunOutcome RunElevatedCommand(const std::u16string& folder, const std::u16string& parameters) override {
    // The low byte of GetVersion is the major version: 5 for Windows XP, 6 for Vista.
    if (LOBYTE(LOWORD(GetVersion())) < 6)
      return RunCommand(folder, parameters);
    const std::wstring program = commandInterpreter();
    const std::wstring arguments = zv::wstring(parameters);
    const std::wstring directory = unexpandedFolder(zv::wstring(folder));
    // This is checked before anything is started, because an elevated command in the wrong folder
    // could change files there.
    if (directory.empty()) {
      Error(u"Error: The server deployment cannot start in the build folder " + folder +
            u": its name holds a %NAME% of an environment variable. Rename the folder.");
      // The pair is the cancelled flag and the exit code, so this is a failed step and not a
      // cancelled one.
      return {false, 1};
    }
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof(execute);
    // NOCLOSEPROCESS is what makes the call hand back a process handle to wait on. NOASYNC makes
    // the call finish its work before it returns, as needed on a thread without a message loop.
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
    execute.hwnd = GetForegroundWindow();
    execute.lpVerb = L"runas";
    execute.lpFile = program.c_str();
    execute.lpParameters = arguments.c_str();
    execute.lpDirectory = directory.c_str();
    execute.nShow = SW_HIDE;
    if (!ShellExecuteExW(&execute)) {
      // Only ERROR_CANCELLED means that the user said no; after another error the command is tried
      // once more without elevation.
      if (GetLastError() != ERROR_CANCELLED)
        return RunCommand(folder, parameters);
      Log(u"Error: The elevation to run " + zv::u16string(program) + u" was refused.\n");
      return {false, 1};
    }
    // ShellExecuteEx may succeed without giving a process, and then there is no exit code to judge
    // the step by.
    if (!execute.hProcess) {
      Log(u"Error: Cannot wait for " + zv::u16string(program) + u".\n");
      return {false, 1};
    }
    // There is no thread handle on this path, as ShellExecuteEx returns only the process.
    return wait(execute.hProcess, nullptr);
  }
  IisCheckOutcome CheckServer(const std::u16string& serverName) override {
    WinsockIisQueries queries(TextOf(p_.BuildFolder));
    return CheckIisServer(serverName, queries);
  }
  // The empty file that reserves the name stays until the run ends, so that no later name of
  // the run is the same.
  std::u16string TempName(const char16_t* extension) override {
    wchar_t name[MAX_PATH] = {};
    // With zero as the number, GetTempFileNameW picks a free name and creates the file itself. The
    // answer is empty when that fails.
    if (!GetTempFileNameW(zv::wide(TextOf(p_.BuildFolder)), L"zv", 0, name))
      return {};
    reserved_.push_back(name);
    const std::wstring path = name;
    // Only the file name is returned, without the folder, and the extension is added after ".tmp":
    // "zv1A2B.tmp" with ".bat" gives "zv1A2B.tmp.bat". That file is not the reserved one, so the
    // destructor does not delete it.
    return zv::u16string(path.substr(path.rfind(L'\\') + 1)) + extension;
  }
  bool Cancelled() override {
    // Either the generator's flag or the event cancels the run. A timeout of zero only polls the
    // event, so the build is not held up, and a null event counts as not signalled.
    return g_.CancelRequested || (p_.CancelEvent && WaitForSingleObject(p_.CancelEvent, 0) == WAIT_OBJECT_0);
  }
  std::string NewGuid() override {
    GUID guid{};
    CoCreateGuid(&guid);
    // The result has the usual 8-4-4-4-12 form in capital hex digits, without braces. The last
    // dash comes before byte 2 of Data4, which splits its eight bytes into groups of 4 and 12
    // digits.
    std::u16string text = zv::format(u"%08X-%04X-%04X-", static_cast<unsigned>(guid.Data1),
                                      static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3));
    for (int i = 0; i < 8; ++i)
      text += zv::format(i == 2 ? u"-%02X" : u"%02X", static_cast<unsigned>(guid.Data4[i]));
    // Hex digits and dashes are all ASCII, so narrowing each character loses nothing.
    return std::string(text.begin(), text.end());
  }
  void Log(const std::u16string& line) override {
    std::u16string crlf;
    // Callers end lines with a plain "\n", which becomes CR LF here; a "\r\n" passed in would come
    // out as "\r\r\n".
    for (char16_t c : line) {
      if (c == u'\n')
        crlf += u'\r';
      crlf += c;
    }
    std::string text;
    // The result is ignored on purpose: a message with a replaced character is still worth
    // logging.
    toCodePage(crlf, text);
    // FILE_APPEND_DATA alone makes each write go to the end of the file. The file is opened and
    // closed for each message and shared for reading and writing, so others can have it open
    // during the build.
    HANDLE file = CreateFileW(zv::wide(log_.c_str()), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  void Stage(const std::u16string& line) override { g_.WriteOutput(line.c_str()); }
  void Error(const std::u16string& text) override { g_.ReportErrorText(text.c_str()); }
  void Warning(const std::u16string& text) override { g_.ReportWarning(text.c_str(), nullptr); }
  void CompilerErrors(const std::u16string& path) override { g_.ReportCompilerLog(path.c_str()); }
  // Control returns to the generator in the middle of the build, for the libraries and the
  // post-build commands.
  bool AfterAssemblies() override { return g_.BuildLibrariesAndRunCommands(p_); }

private:
  // ShellExecuteEx expands "%NAME%" in the directory under Wine; the step would run wherever the
  // expansion points, or in the current folder. The folder is named by a form that does not
  // expand (itself, or its short name), or not at all (empty).
  static std::wstring unexpandedFolder(const std::wstring& folder) {
    const auto unchanged = [](const std::wstring& text) {
      wchar_t expanded[MAX_PATH * 2] = {};
      // The count includes the terminating null and exceeds the buffer size when the text does not
      // fit; such a folder is treated as changed. "C:\%TEMP%\app" changes when TEMP is defined,
      // while "C:\100%" stays as it is.
      const DWORD n = ExpandEnvironmentStringsW(text.c_str(), expanded, MAX_PATH * 2);
      return n > 0 && n <= MAX_PATH * 2 && text == expanded;
    };
    if (unchanged(folder))
      return folder;
    wchar_t shortName[MAX_PATH] = {};
    const DWORD n = GetShortPathNameW(folder.c_str(), shortName, MAX_PATH);
    // A short name can still hold the percent signs, and a volume without short names gives the
    // long one back, so the result is tested again. A count of MAX_PATH or more means that the
    // buffer was too small.
    if (n == 0 || n >= MAX_PATH || !unchanged(shortName))
      return {};
    return shortName;
  }

  static std::wstring commandInterpreter() {
    wchar_t root[MAX_PATH] = {};
    GetEnvironmentVariableW(L"systemroot", root, MAX_PATH);
    // The full path keeps the search path from deciding which cmd.exe runs.
    return std::wstring(root) + L"\\system32\\cmd.exe";
  }

  // Starts the program in `folder` (none: the current one) through the host's starter, which
  // puts it in a job of its own, and waits for it or for the cancel; a cancel ends the job, the
  // program with everything it started. A program that cannot be started fails.
  RunOutcome run(const std::wstring& program, const std::wstring& parameters, const std::wstring& folder) {
    ZVProcessRecord record{};
    ZVHANDLE process = nullptr;
    ZVHANDLE thread = nullptr;
    bool started = false;
    {
      // The guard lives only for the start call and is gone before the wait begins.
      CrashesEndStartedPrograms crashesEnd;
      // A start counts only when the starter answers 1 and also gives a process handle, since wait
      // needs one.
      started = ZVStartProcess(zv::u16(program.c_str()), zv::u16(parameters.c_str()), &record, 0, 1,
                               folder.empty() ? nullptr : zv::u16(folder.c_str()), 0, nullptr, nullptr, 0, 1, &process,
                               &thread) == 1 &&
                process;
    }
    if (!started) {
      Log(u"Error: Cannot start " + zv::u16string(program) + u".\n");
      return {false, 1};
    }
    return wait(static_cast<HANDLE>(process), static_cast<HANDLE>(thread));
  }

  RunOutcome wait(HANDLE process, HANDLE thread) {
    // The code begins as a failure, so success has to come from the program itself.
    std::uint32_t code = 1;
    switch (g_.WaitForCommand(process, thread, p_.CancelEvent, code)) {
      case ZVIGeneratorBaseImpl::CommandEnd::Cancelled:
        // The exit code means nothing after a cancel; callers must look at the flag first.
        return {true, 0};
      case ZVIGeneratorBaseImpl::CommandEnd::WaitFailed:
        // A wait that could not be had is a failure.
        Log(u"Error: Cannot wait for a started command.\n");
        return {false, 1};
      case ZVIGeneratorBaseImpl::CommandEnd::Ended:
        break;
    }
    // The cast makes the code of a crashed program negative: 0xC0000005 becomes -1073741819.
    // Success is therefore zero, not "less than one".
    return {false, static_cast<std::int32_t>(code)};
  }

  ZVIWebformGeneratorImpl& g_;
  const WebFormDeployParameters& p_;
  std::u16string log_;
  // Full paths of the empty files made by TempName, deleted by the destructor.
  std::vector<std::wstring> reserved_;
  // Taken before the constructor body runs, so the files this run writes are later than it;
  // WrittenSinceStart uses it to tell them from leftovers.
  const FILETIME start_ = RunStartTime();
};

std::vector<std::u16string> texts(const std::vector<CZV_String>& holders) {
  std::vector<std::u16string> list;
  for (const CZV_String& holder : holders)
    list.emplace_back(TextOf(holder));
  return list;
}

// Copies the parameters into the plain strings and flags the build works on, so DoDeploy can
// adjust the copy without touching the parameters. DoDeploy still has to set ConfigurationChanged
// and make the assembly and setup paths full.
WebFormBuildInput buildInput(const WebFormDeployParameters& p) {
  WebFormBuildInput in;
  in.BuildFolder = TextOf(p.BuildFolder);
  in.ApplicationName = TextOf(p.VirtualDirectoryName);
  // The buffer starts zeroed, so an unset variable gives an empty ToolHome.
  wchar_t home[2048] = {};
  GetEnvironmentVariableW(L"ZVNET_HOME", home, 2048);
  in.ToolHome = zv::u16string(home);
  in.DebugBuild = p.DebugBuild != 0;
  in.FullBuild = p.IsFullBuild != 0;
  in.BuildSetupFile = p.BuildSetupFile != 0;
  in.SetupFileName = TextOf(p.SetupFileName);
  in.ServerName = TextOf(p.ServerName);
  in.LibraryList = TextOf(p.LibraryList);
  in.TargetBaseName = TextOf(p.TargetBaseName);
  in.ZVLibraryFiles = texts(p.ZVLibraryFiles);
  in.JavaScriptFiles = texts(p.JavaScriptFiles);
  in.AssemblyFiles = texts(p.AssemblyFiles);
  in.Win32DllFiles = texts(p.Win32DllFiles);
  // The three resource lists run in parallel: entry i of each describes the same file, so the
  // other two must be at least as long as ResourceFiles.
  for (size_t i = 0; i < p.ResourceFiles.size(); ++i)
    in.Resources.push_back({TextOf(p.ResourceFiles[i]), TextOf(p.ResourceTargetPaths[i]), p.ResourceAddSubfolders[i] != 0});
  in.InitialCurrentDirectory = TextOf(p.InitialCurrentDirectory);
  in.RegistryFilePath = TextOf(p.RegistryFilePath);
  for (const ConfigSetting& setting : p.ConfigSettings)
    in.ConfigSettings.emplace_back(TextOf(setting.Key), TextOf(setting.Value));
  // These values are matched by position, so their order must follow the members of the target
  // type.
  in.AssemblyInfo = {TextOf(p.ProductName),           TextOf(p.CompanyName),       TextOf(p.Description),
                     TextOf(p.Copyright),             VersionText(p.AssemblyVersion), VersionText(p.FileVersion),
                     VersionText(p.ProductVersion),   p.SignAssembly != 0};
  // Only the value 1 turns debug symbols on, while the other flags here accept any nonzero value.
  in.EnableDebugSymbol = p.EnableDebugSymbol == 1;
  in.DashesInIdentifiers = p.DashesInIdentifiers != 0;
  in.StrongnameKeyfile = TextOf(p.StrongnameKeyfile);
  in.DelaySignOnly = p.DelaySignOnly != 0;
  in.KeyContainerName = TextOf(p.KeyContainerName);
  in.PermissionSet = TextOf(p.PermissionSet);
  return in;
}

}  // namespace

// Runs inside RunWebFormBuild, through the host's AfterAssemblies, and needs the BinPath that
// DoDeploy sets before the build. The libraries come first, so the post-build commands find them
// finished. False reports a failure to the build.
bool ZVIWebformGeneratorImpl::BuildLibrariesAndRunCommands(const WebFormDeployParameters& p) {
  if (!p.ZVLibraryFiles.empty() && LibrariesOnTargetList) {
    WriteOutput(u"Generating ZVD files...");
    // "_build" is appended without a separator: a ProjectFolder of "C:\app\" gives
    // "C:\app\_build\zvd".
    const std::u16string zvd = std::u16string(ProjectFolder) + u"_build\\zvd";
    std::vector<CZV_String> libraries = p.ZVLibraryFiles;
    // Settings.IsFullBuild holds the project's own choice here, because DoDeploy restores it
    // before the build starts.
    if (!BuildZvdFiles(static_cast<std::int32_t>(libraries.size()), libraries.data(), zvd.c_str(), Settings.IsFullBuild == 0))
      return false;
  }
  const std::vector<CZV_String>& commands = p.DebugBuild != 0 ? Settings.PostBuildCmdLines : Settings.PostBuildRCmdLines;
  // A macro's value may not add a command where it stands outside double quotes.
  const std::pair<std::u16string, std::u16string> macros[] = {
      {u"${AssemblyName}", std::u16string(TextOf(p.VirtualDirectoryName)) + u".dll"}, {u"${OutputPath}", TextOf(BinPath)}};
  // All commands are checked with both macros before the first one runs, so a refusal leaves none
  // of them half done.
  for (const CZV_String& command : commands)
    for (const auto& [name, value] : macros)
      if (const std::u16string unsafe = UnsafeMacroUse(TextOf(command), name, value); !unsafe.empty()) {
        ReportErrorText((u"Error: The value of " + name + u" cannot stand outside double quotes in a post-build command: " +
                         unsafe).c_str());
        return false;
      }
  // The commands are passed as a copy, so the project's own list stays unchanged. An empty list
  // counts as success.
  std::vector<CZV_String> lines = commands;
  return lines.empty() || RunCommand(static_cast<std::int32_t>(lines.size()), lines.data(), CancelEvent);
}

// The return value tells only whether the sequence could be carried out: a failed build also
// returns 1, so the outcome must be read from DeploySucceeded. The order matters: stale output is
// removed first, then the full-build decision is made, then the parameters are built from it.
ZVSTATUS ZVIWebformGeneratorImpl::DoDeploy(ZVIGeneratorBaseImpl*) {
  try {
    DeploySucceeded = 0;
    if (!TargetFolder[0])
      SetTargetFolder(TargetInfoFolder);
    Settings.ClearAssemblyFiles();
    Settings.AssemblyFiles = GetReferencedAssemblies(Session);
    const std::u16string build = TextOf(BuildFolder);
    if (DeployedInfoFile().empty() || !(CreateDirectoryW(zv::wide(build.c_str()), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)) {
      ReportErrorText((u"Cannot create the build folder " + build + u".").c_str());
      return 0;
    }
    const bool debug = Settings.DebugBuild != 0;
    const std::u16string output = build + (debug ? u"\\Debug" : u"\\Release");
    // Each configuration has its own version file, so a debug build does not vouch for the release
    // output.
    const std::u16string versionFile = build + (debug ? u"\\Deploy\\zvversion_debug.txt" : u"\\Deploy\\zvversion_release.txt");

    // The output of an earlier build is reused only when this release made it.
    std::string version;
    HANDLE file = CreateFileW(zv::wide(versionFile.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      char buffer[256] = {};
      DWORD read = 0;
      // At most 254 bytes are read, ample for a label of 39 characters. A missing file leaves the
      // version empty, which does not match the label.
      ReadFile(file, buffer, 254, &read, nullptr);
      version.assign(buffer, read);
      CloseHandle(file);
    }
    if (!SameRelease(version, kReleaseLabel))
      ZVGenReleaseText(output.c_str());

    // Without an output folder there is nothing to build on, also when it was removed just above
    // for another release. Setting this first spares the user the question below.
    bool forced = false;
    if (Settings.IsFullBuild == 0 && !ZVGenFileExists(output.c_str()))
      forced = true;
    // DeployedInfo may be null, so each later access to it depends on this flag.
    const bool recorded = DeployedInfo && DeployedInfo->Valid;
    if (AsksDebugSymbolQuestion(debug, Settings.IsFullBuild != 0, forced, recorded, Settings.EnableDebugSymbol,
                                recorded ? DeployedInfo->EnableDebugSymbol : 0)) {
      // A question of the worker thread, which has no window to own it.
      wchar_t text[1024] = {};
      wchar_t caption[128] = {};
      LoadStringW(static_cast<HINSTANCE>(ModuleInstance), DeployDebugSymbolQuestionId, text, 1024);
      LoadStringW(static_cast<HINSTANCE>(ModuleInstance), DeployWarningCaptionId, caption, 128);
      // Any answer but Yes keeps the build incremental.
      if (MessageBoxW(GetActiveWindow(), text, caption, MB_YESNO | MB_ICONWARNING) == IDYES)
        forced = true;
    }
    if (!forced && Settings.IsFullBuild == 0 && recorded) {
      const SigningSettings now{Settings.SignAssembly, TextOf(Settings.StrongnameKeyfile), Settings.DelaySignOnly,
                                TextOf(Settings.KeyContainerName)};
      const SigningSettings then{DeployedInfo->SignAssembly, DeployedInfo->StrongnameKeyfile, DeployedInfo->DelaySignOnly,
                                 DeployedInfo->KeyContainerName};
      if (SigningChanged(now, then)) {
        WriteOutput(u"A setting on the project Sign tab has been changed, forcing a full rebuild.");
        forced = true;
      } else if (DeployedInfo->FullBuild && DeployedInfo->DelaySignOnly) {
        forced = true;
      }
    }
    if (Settings.IsFullBuild != 0 || forced) {
      ZVGenReleaseText(output.c_str());
      ZVGenPrepareBuildFolder(build.c_str());
    }

    // A forced full build changes the run, not the project.
    const std::int32_t projectFullBuild = Settings.IsFullBuild;
    // The flag is raised only while BuildDeployParameters reads the settings, then put back.
    if (forced)
      Settings.IsFullBuild = 1;
    WebFormDeployParameters* parameters = BuildDeployParameters();
    Settings.IsFullBuild = projectFullBuild;
    // DeploySucceeded is still 0 here, so the caller sees a failed deployment.
    if (!parameters)
      return 1;
    parameters->CancelEvent = CancelEvent;
    // For a build folder "C:\app\_build" and the name "Shop" this is "C:\app\_build\Shop\bin". It
    // must be set before the build, whose post-build commands use it.
    BinPath = (build + u"\\" + TextOf(parameters->VirtualDirectoryName) + u"\\bin").c_str();
    BuildResult result = BuildResult::Failed;
    {
      // The inner block ends the host before the parameters it refers to are destroyed.
      WindowsBuildHost host(*this, *parameters);
      WebFormBuildInput input = buildInput(*parameters);
      // The translator takes the referenced assemblies as full paths.
      for (std::u16string& assembly : input.AssemblyFiles)
        if (const char16_t* full = ZVGenCombinePath(assembly.c_str(), TargetFolder))
          assembly = full;
      input.ConfigurationChanged = ConfigurationChanged(recorded, Settings.DebugBuild, recorded ? DeployedInfo->DebugBuild : 0);
      // A relative setup file name is taken against the target folder.
      if (!input.SetupFileName.empty())
        input.SetupFileName = ZVGenCombinePath(input.SetupFileName.c_str(), TargetFolder);
      result = RunWebFormBuild(input, host);
    }
    DestroyDeployParameters(parameters);
    // A failed or cancelled run leaves the old record and version file as they were.
    if (result == BuildResult::Succeeded) {
      DeploySucceeded = 1;
      SaveDeployedInfo();
      // If this file cannot be written the deployment still counts as successful, but the next run
      // finds no matching label and discards the output.
      HANDLE out = CreateFileW(zv::wide(versionFile.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      if (out != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(out, kReleaseLabel, static_cast<DWORD>(std::char_traits<char>::length(kReleaseLabel)), &written, nullptr);
        CloseHandle(out);
      }
    }
    return 1;
  } catch (...) {
    // An exception may come after the flag was set, for instance while the record is saved, so it
    // is cleared again.
    DeploySucceeded = 0;
    return 0;
  }
}
