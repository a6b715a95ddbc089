// The build of one Web Forms deployment, from the settings snapshot to the built application and,
// for a setup build, the MSI package: the data-control check, the incremental state restored,
// the translation batch run, web.config and default.aspx rewritten, the incremental state
// saved, and the setup package made. Portable: everything it does to the machine goes through
// a BuildHost (the deploy worker's, or a test's), so the order of the stages, the batches they
// run and how each outcome is judged are tested natively.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/IisServerCheck.h"
#include "setup/SetupStagingBatch.h"
#include "TranslatorInput.h"
#include "WebConfigRewrite.h"

struct WebFormBuildInput {
  std::u16string BuildFolder;      // absolute, without a final backslash
  std::u16string ApplicationName;  // the virtual directory name
  std::u16string ToolHome;         // ZVNET_HOME
  bool DebugBuild = true;
  bool FullBuild = false;
  bool BuildSetupFile = false;
  std::u16string SetupFileName;
  std::u16string ServerName;        // "host[:port]"
  bool ConfigurationChanged = true;  // no earlier deployment, or its DebugBuild differs
  std::u16string LibraryList;
  std::u16string TargetBaseName;
  std::vector<std::u16string> ZVLibraryFiles;
  std::vector<std::u16string> JavaScriptFiles;
  std::vector<std::u16string> AssemblyFiles;
  std::vector<std::u16string> Win32DllFiles;
  std::vector<SetupResource> Resources;
  std::u16string InitialCurrentDirectory;
  std::u16string RegistryFilePath;
  std::vector<WebConfigSetting> ConfigSettings;
  // What the translator and the compiler are told besides: the assembly's attributes, the
  // debug symbols, dashes in identifiers, the signing and the custom permission set (each
  // permission followed by "\n"; empty without custom security).
  AssemblyInfoArguments AssemblyInfo;
  bool EnableDebugSymbol = false;
  bool DashesInIdentifiers = false;
  std::u16string StrongnameKeyfile;
  bool DelaySignOnly = false;
  std::u16string KeyContainerName;
  std::u16string PermissionSet;
};

enum class BuildResult { Succeeded, Failed, Cancelled };

// Exit code of a process, or none when the run was cancelled while it ran.
struct RunOutcome {
  bool Cancelled = false;
  std::int32_t ExitCode = 0;
};

// What the build does to the machine and tells the IDE.
class BuildHost {
public:
  virtual ~BuildHost() = default;
  virtual bool MakeFolder(const std::u16string& path) = 0;  // one level; true when it exists now
  virtual bool Exists(const std::u16string& path) = 0;
  virtual void RemoveTree(const std::u16string& path) = 0;
  virtual bool RemoveFile(const std::u16string& path) = 0;  // true when a file was deleted
  virtual bool CopyOneFile(const std::u16string& from, const std::u16string& to) = 0;
  virtual bool WriteBytes(const std::u16string& path, const std::string& bytes) = 0;
  virtual bool ReadBytes(const std::u16string& path, std::string& bytes) = 0;
  // Lines of a batch (or a script, ".vbs") as the file holds them: 8-bit text, CR LF, in the code
  // page its reader uses (cmd: OEM, cscript: ANSI); false when a character has no form there.
  virtual bool WriteBatch(const std::u16string& path, const std::vector<std::u16string>& lines) = 0;
  // Whether a text can stand in a batch and be read back exactly (quoting and code page).
  virtual bool Sayable(const std::u16string& text) = 0;
  // The form in which a path of this machine stands in a batch and is read back exactly: the path
  // itself, or with its folders' short names where the code page lacks a letter; empty when
  // there is none (BatchPathText).
  virtual std::u16string BatchPath(const std::u16string& path) = 0;
  // Whether the file exists and was written during this run.
  virtual bool WrittenSinceStart(const std::u16string& path) = 0;
  // The translator's input files, written by genshared: the assembly information source
  // {folder}\{name} and the project information file at `path`.
  virtual bool WriteAssemblyInfo(const std::u16string& folder, const std::u16string& name,
                                 const AssemblyInfoArguments& values) = 0;
  virtual bool WriteProjectInfo(const BuildFileSetValues& values, const std::u16string& path) = 0;
  // What goes between "call build.bat " and the compiler output's path.
  virtual std::u16string BuildCall(bool debug) = 0;
  // Runs the command interpreter with `parameters` in `folder`, or a program; waits for it or
  // for the run's cancel.
  virtual RunOutcome RunCommand(const std::u16string& folder, const std::u16string& parameters) = 0;
  virtual RunOutcome RunProgram(const std::u16string& program, const std::u16string& parameters) = 0;
  // The server deployment's command, elevated where the system asks for it.
  virtual RunOutcome RunElevatedCommand(const std::u16string& folder, const std::u16string& parameters) {
    return RunCommand(folder, parameters);
  }
  // The IIS server check for the setting "host[:port]".
  virtual IisCheckOutcome CheckServer(const std::u16string& serverName) = 0;
  // A new temporary file name in the build folder ending in `extension` (".vbs"): the name
  // alone; no file of that name exists.
  virtual std::u16string TempName(const char16_t* extension) = 0;
  // Whether the user cancelled the run (looked at between stages).
  virtual bool Cancelled() = 0;
  // A new GUID, 36 upper-case hexadecimal digits and hyphens.
  virtual std::string NewGuid() = 0;
  virtual void Log(const std::u16string& line) = 0;      // a line of the deploy log
  virtual void Stage(const std::u16string& line) = 0;    // a stage line of the IDE's output
  virtual void Error(const std::u16string& text) = 0;
  virtual void Warning(const std::u16string& text) = 0;
  // The C# compiler's output file turned into error messages with links.
  virtual void CompilerErrors(const std::u16string& path) = 0;
  // The work between the assemblies and the final stage (the ZVD files, the post-build
  // commands); false fails the build.
  virtual bool AfterAssemblies() = 0;
};

// Runs the build; the build folder is made when missing. Every project or server path that a
// batch will name is checked first: one that no batch can hold refuses the run before anything
// runs. A run succeeds only when what it made is where the settings say and new: the
// application's assembly in the web root, or the setup package.
BuildResult RunWebFormBuild(const WebFormBuildInput& input, BuildHost& host);

// The texts the build reports.
constexpr const char16_t* kCompilerMissingText =
    u"Cannot find C# compiler executable \"csc.exe\". Please check if the .NET Framework is installed.";
constexpr const char16_t* kManifestToolMissingText =
    u"Cannot find manifest tool executable \"mt.exe\". Please check if the .NET SDK is installed.";
constexpr const char16_t* kAssemblyInfoMissingText =
    u"Error: The translation batch could not rename AssemblyInfo.bak to AssemblyInfo.cs; see DeployLog.txt.";
constexpr const char16_t* kDamagedFilesText =
    u"Error: Some files generated before may be damaged or missing, try a full build.";
