// The build script runzv2cs.bat of a desktop build: its text, the command line that starts it,
// and what its exit codes mean. The script checks that the compiler (and, for an embedded
// manifest, the manifest tool) can be started, runs the translator on projectinfo.txt, then the
// build.bat and createole.bat the translator wrote, and copies the OLE output; each failing stage
// ends it with its own exit code.
//
// The script runs in the build folder and names every file of it relatively (the compiler's
// output, the OLE name list, which the target moves to its place afterwards), so no project path
// reaches a "call" line or the batch's code page; the texts it does hold (the manifest tool's
// folder, a network build folder, by their short names where the code page lacks a letter) are
// quoted as every batch quotes them (BatchQuoting.h). The
// command line names no project path either: cmd.exe starts in the build folder and the deploy
// log is named relative to it.
#pragma once

#include <cstdint>
#include <string>

struct WinFrmScriptInputs {
  std::u16string BuildFolder;      // the target path + "_build", no trailing backslash
  std::u16string SdkFolder;        // the manifest tool's folder, ending with a backslash
  std::u16string BuildOptions;     // first argument of build.bat
  std::int32_t CreateManifest = 0; // 1: embedded manifest (the manifest tool is probed)
  bool Debug = true;               // the configuration word: "debug" or "release"
};

// The script's lines, CR LF between them, none after the last; empty when a text cannot stand in
// a batch.
std::u16string BuildScriptText(const WinFrmScriptInputs& inputs);

// The compiler's output and the OLE name list, as the script writes them into the build folder.
inline constexpr char16_t kCompilerOutputName[] = u"csc_output_file_name.txt";
inline constexpr char16_t kOleListName[] = u"oledllname.txt";

// Whether the build folder lies on a network share (cmd.exe cannot start in it).
bool IsNetworkFolder(const std::u16string& folder);

// cmd.exe's argument text for a local build folder, in which cmd starts:
// "/d /v:off /c call runzv2cs.bat >> <log> 2>>&1" with the log relative to the build folder when
// the folder text holds it. Empty when a path it must name holds a character that cmd changes on
// its command line ("%", "^", a double quote).
std::u16string BuildScriptArguments(const std::u16string& buildFolder, const std::u16string& folderText);

// A build folder on a network share is entered by a starter batch that lies in a local folder
// (cmd cannot start in a network folder, and its command line cannot hold a quoted "%" or "^"):
// it enters the folder and calls the script there, the deploy log appended to `log` ("..\" +
// the log's name when the folder text holds the build folder, else the log's path as a batch
// can hold it). The texts stand quoted and escaped as every batch holds them; the call line
// names nothing of them but the log. Empty when a text cannot stand in a batch.
std::u16string NetworkStarterText(const std::u16string& buildFolder, const std::u16string& log);

// The deploy log as the script's command line or starter names it: relative to the build folder
// when the folder text holds it, else its path.
std::u16string NetworkStarterLog(const std::u16string& buildFolder, const std::u16string& folderText);

// cmd.exe's argument text for a starter batch of that name in cmd's current (local) folder.
std::u16string StarterArguments(const std::u16string& starterName);

// What an exit code of the script reports.
enum class WinFrmScriptReport {
  None,           // 0, 1 and codes the table does not name
  CompilerLog,    // 2: the compiler's error lines become errors
  Message,        // an error of the string table (with the deploy log path for 4 and 5)
  FullBuildHint,  // 130: a message only when FullBuild is 0
  ToolDied,       // 10: a program of a stage died (a negative level)
};

// The script's exit code for a stage whose program died.
inline constexpr std::int32_t kToolDiedExitCode = 10;

struct WinFrmExitCodeRow {
  std::int32_t Code;
  WinFrmScriptReport Report;
  std::int32_t MessageId;
};

// The row of an exit code.
WinFrmExitCodeRow ScriptExitCodeRow(std::int32_t code);

// The stored text of a message of the exit-code table (%s: the deploy log's path).
std::u16string ScriptMessageText(std::int32_t messageId);
