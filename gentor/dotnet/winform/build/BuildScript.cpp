/*
 * Composes the batch text of a desktop build and the command lines that start it, and translates
 * its exit code into a report. A local build folder is started directly through
 * BuildScriptArguments; a network one goes through NetworkStarterText and StarterArguments. After
 * the run, ScriptExitCodeRow picks the kind of report and ScriptMessageText supplies its wording.
 * The numbers in the script and in the table have to agree.
 */
#include "BuildScript.h"

#include "common/build/BatchQuoting.h"
#include "Strings.h"
#include "zv/format.h"

namespace {

constexpr std::u16string_view kEnd = u"\r\n";
constexpr std::u16string_view kScriptName = u"runzv2cs.bat";
// GetDeployLogPath spells the same name; the two must match, or Build would delete one log and cmd
// append to another.
constexpr std::u16string_view kLogName = u"DeployLog.txt";

// Codes 6, 7 and 8 are the translator's own, passed through by the script; 2, 3, 4, 5 and 9 are
// given by the script's later or earlier stages.
constexpr WinFrmExitCodeRow kExitCodes[] = {
    {2, WinFrmScriptReport::CompilerLog, 0},
    {3, WinFrmScriptReport::Message, WINFRM_IDS_NO_COMPILER},
    {4, WinFrmScriptReport::Message, WINFRM_IDS_CREATEOLE_FAILED},
    {5, WinFrmScriptReport::Message, WINFRM_IDS_COPY_ASSEMBLY_FAILED},
    {6, WinFrmScriptReport::Message, WINFRM_IDS_MANIFEST_FAILED},
    {7, WinFrmScriptReport::Message, WINFRM_IDS_MANIFEST_SDK_FAILED},
    {8, WinFrmScriptReport::Message, WINFRM_IDS_NO_ZVNET_HOME},
    {9, WinFrmScriptReport::Message, WINFRM_IDS_NO_MANIFEST_TOOL},
    {kToolDiedExitCode, WinFrmScriptReport::ToolDied, 0},
    {130, WinFrmScriptReport::FullBuildHint, WINFRM_IDS_TRY_FULL_BUILD},
};

struct MessageRow {
  std::int32_t Id;
  const char16_t* Text;
};

constexpr MessageRow kMessages[] = {
    {WINFRM_IDS_NO_COMPILER, u"" WINFRM_TEXT_NO_COMPILER},
    {WINFRM_IDS_CREATEOLE_FAILED, u"" WINFRM_TEXT_CREATEOLE_FAILED},
    {WINFRM_IDS_COPY_ASSEMBLY_FAILED, u"" WINFRM_TEXT_COPY_ASSEMBLY_FAILED},
    {WINFRM_IDS_MANIFEST_FAILED, u"" WINFRM_TEXT_MANIFEST_FAILED},
    {WINFRM_IDS_MANIFEST_SDK_FAILED, u"" WINFRM_TEXT_MANIFEST_SDK_FAILED},
    {WINFRM_IDS_NO_ZVNET_HOME, u"" WINFRM_TEXT_NO_ZVNET_HOME},
    {WINFRM_IDS_NO_MANIFEST_TOOL, u"" WINFRM_TEXT_NO_MANIFEST_TOOL},
    {WINFRM_IDS_TRY_FULL_BUILD, u"" WINFRM_TEXT_TRY_FULL_BUILD},
};

}  // namespace

// An id without a row, such as the 0 of CompilerLog and ToolDied, gives the empty text.
std::u16string ScriptMessageText(std::int32_t messageId) {
  for (const MessageRow& row : kMessages)
    if (row.Id == messageId)
      return row.Text;
  return {};
}

bool IsNetworkFolder(const std::u16string& folder) { return folder.rfind(u"\\\\", 0) == 0; }

std::u16string BuildScriptText(const WinFrmScriptInputs& in) {
  const std::u16string folder = BatchQuoted(in.BuildFolder);
  const std::u16string sdk = BatchQuoted(in.SdkFolder);
  // The options pass through "call", which expands and unescapes once more.
  if (!BatchQuotable(in.BuildFolder) || !BatchQuotable(in.SdkFolder) ||
      in.BuildOptions.find_first_of(u"%^&|<>()!\"\r\n") != std::u16string::npos)
    return {};
  std::u16string s;
  s += u"if \"%NET_FRAMEWORK_ZV170%\" == \"\" set NET_FRAMEWORK_ZV170=%windir%\\Microsoft.NET\\Framework\\v4.0.30319";
  s += kEnd;
  // The compiler is started without arguments just to see whether it can be: 9009 is the level cmd
  // sets for a command it cannot find.
  s += u"%NET_FRAMEWORK_ZV170%\\csc";
  s += kEnd;
  s += u" if errorlevel 9009 exit 3";
  s += kEnd;
  if (in.CreateManifest == 1) {
    // The folder is joined directly to the file name and so must end with a backslash. A missing
    // tool gives 9009, which also satisfies "errorlevel 3".
    s += u"\"" + sdk + u"mt.exe\"";
    s += kEnd;
    s += u" if errorlevel 3 exit 9";
    s += kEnd;
  }
  if (IsNetworkFolder(in.BuildFolder)) {
    // Unlike cd, pushd accepts a network path: it maps a temporary drive letter and makes the
    // folder current, so the relative names below work.
    s += u"pushd \"" + folder + u"\"";
    s += kEnd;
    s += u" if errorlevel 1 exit 1";
    s += kEnd;
  }
  s += u"\"%ZVNET_HOME%\\bin\\zv2cs\" @\"projectinfo.txt\"";
  // "if errorlevel N" holds for every code from N on: the highest code is tested first.
  for (int code : {8, 7, 6, 1}) {
    if (code != 8)
      s += kEnd;
    s += kEnd;
    // A level of 7 fails the test for 8 and leaves with 7; tested in rising order, it would have
    // left with 1.
    s += zv::format(u"if ERRORLEVEL %d exit %d", code, code);
  }
  // A program that died leaves a negative level, which "if ERRORLEVEL 1" lets pass.
  const auto died = [&] {
    s += kEnd;
    s += zv::format(u" if not ERRORLEVEL 0 exit %d", kToolDiedExitCode);
  };
  died();
  s += kEnd;
  // Without "call" the script would end with build.bat and never reach the stages below. For a
  // debug build the line reads: call build.bat  debug "csc_output_file_name.txt".
  s += u"call build.bat  " + BatchQuoted(in.BuildOptions) + u" \"" + kCompilerOutputName + u"\" ";
  s += kEnd;
  s += u" if ERRORLEVEL 1 exit 2";
  died();
  s += kEnd;
  // When createole.bat does not exist, the level is still the 0 that passed the tests above, so
  // the following tests let the script go on.
  s += u"if exist createole.bat  call createole.bat";
  s += kEnd;
  s += u" if ERRORLEVEL 1 exit 4";
  died();
  s += kEnd;
  s += kEnd;
  // /D copies only files newer than their target and /Y suppresses the overwrite question, which
  // nobody could answer here. The trailing backslash marks the destination as a folder.
  s += u"if exist createole.bat xcopy ole\\*.* ";
  s += in.Debug ? u"debug" : u"release";
  s += u"\\ /D /Y";
  s += kEnd;
  s += u" if ERRORLEVEL 1 exit 5";
  died();
  s += kEnd;
  // Build only checks that this file exists, as the sign that wrappers were made, and then lists
  // the folder itself. The redirection belongs to the guarded command, so no file appears without
  // createole.bat.
  s += u"if exist createole.bat dir ole\\*.*  /B > \"" + std::u16string(kOleListName) + u"\"";
  s += kEnd;
  s += u" if ERRORLEVEL 1 exit 5";
  return s;
}

std::u16string BuildScriptArguments(const std::u16string& buildFolder, const std::u16string& folderText) {
  const std::u16string script(kScriptName);
  // The build folder is the folder text's "_build" sibling: the log is one level up.
  const std::u16string log = NetworkStarterLog(buildFolder, folderText);
  // The command line is expanded once more by "call", and no quoting protects "%" there.
  for (const std::u16string* text : {&script, &log})
    if (text->find_first_of(u"%^\"\r\n") != std::u16string::npos)
      return {};
  return std::u16string(kBatchInterpreterSwitches) + u" call \"" + script + u"\" >> \"" + log + u"\" 2>>&1";
}

std::u16string NetworkStarterLog(const std::u16string& buildFolder, const std::u16string& folderText) {
  // For C:\App\_build the parent is C:\App\, and an equal folder text gives ..\DeployLog.txt.
  // Without a backslash, npos + 1 wraps to 0 and the parent is empty, so the full path is used.
  // The comparison is exact, including letter case.
  const std::u16string parent = buildFolder.substr(0, buildFolder.rfind(u'\\') + 1);
  if (!parent.empty() && parent == folderText)
    return u"..\\" + std::u16string(kLogName);
  return folderText + std::u16string(kLogName);
}

std::u16string NetworkStarterText(const std::u16string& buildFolder, const std::u16string& log) {
  const std::u16string folder = BatchQuoted(buildFolder);
  const std::u16string logText = BatchQuoted(log);
  if (folder.empty() || logText.empty())
    return {};
  // "@": the script's own lines still echo into the log, as when cmd calls it directly.
  std::u16string s = u"@pushd \"" + folder + u"\"";
  s += kEnd;
  s += u"@if errorlevel 1 exit 1";
  s += kEnd;
  s += u"@call " + std::u16string(kScriptName) + u" >> \"" + logText + u"\" 2>>&1";
  return s;
}

// Takes a bare file name, because cmd is started in the folder that holds the starter.
std::u16string StarterArguments(const std::u16string& starterName) {
  if (starterName.find_first_of(u"%^\"\r\n") != std::u16string::npos)
    return {};
  return std::u16string(kBatchInterpreterSwitches) + u" call \"" + starterName + u"\"";
}

WinFrmExitCodeRow ScriptExitCodeRow(std::int32_t code) {
  for (const WinFrmExitCodeRow& row : kExitCodes)
    if (row.Code == code)
      return row;
  // The unknown code is kept in the row with nothing to report; Build then checks by itself
  // whether it is a crash code.
  return {code, WinFrmScriptReport::None, 0};
}
