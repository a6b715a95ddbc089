// The build script's text for each manifest kind and folder kind, its command line and its
// exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TableEnvironment.h"
#include "build/BuildScript.h"

namespace {

// Reads the file as bytes so that its line ends arrive unchanged. A file that cannot be opened
// gives an empty text, which the caller has to check.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(ZV_TEST_SOURCE_DIR) + "/golden/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Puts a CR before every LF. The input must have bare line feeds, since an existing CR LF would
// get a second CR.
std::string crlf(const std::string& lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

// The four files pair each manifest kind, 1 for embedded and 2 for external, with a local and a
// network build folder; Debug is on in one row of each folder kind.
TEST(WinFrmBuildScript, MatchesTheGoldenScripts) {
  struct Case {
    const char* file;
    const char16_t* folder;
    std::int32_t manifest;
    bool debug;
  } cases[] = {
      {"runzv2cs_embedded_local.bat", u"C:\\p\\shop\\_build", 1, true},
      {"runzv2cs_external_local.bat", u"C:\\p\\shop\\_build", 2, false},
      {"runzv2cs_embedded_unc.bat", u"\\\\srv\\share\\shop\\_build", 1, false},
      {"runzv2cs_external_unc.bat", u"\\\\srv\\share\\shop\\_build", 2, true},
  };
  for (const Case& c : cases) {
    WinFrmScriptInputs in;
    in.BuildFolder = c.folder;
    in.SdkFolder = u"C:\\sdk\\bin\\";
    in.BuildOptions = u"/debug+";
    in.CreateManifest = c.manifest;
    in.Debug = c.debug;
    std::string expected = golden(c.file);
    // Stops the test on a missing or empty file, because pop_back on an empty string is undefined.
    ASSERT_FALSE(expected.empty()) << c.file;
    expected.pop_back();  // the file ends with a line feed, the script does not
    EXPECT_EQ(crlf(expected), Narrow(BuildScriptText(in))) << c.file;
  }
}

// In a batch file a doubled percent sign stands for one literal sign, so both paths must show
// "%%".
TEST(WinFrmBuildScript, PercentSignsOfPathsCannotExpand) {
  WinFrmScriptInputs in;
  in.BuildFolder = u"\\\\srv\\%PATH%\\_build";
  // The caret, ampersand, parentheses and exclamation mark must come through unchanged; inside the
  // quotes only the percent sign is doubled.
  in.SdkFolder = u"C:\\100%\\a^b&c (1)!\\";
  in.CreateManifest = 1;
  std::string text = Narrow(BuildScriptText(in));
  EXPECT_NE(std::string::npos, text.find("pushd \"\\\\srv\\%%PATH%%\\_build\""));
  EXPECT_NE(std::string::npos, text.find("\"C:\\100%%\\a^b&c (1)!\\mt.exe\""));
}

// The script runs in the build folder: no project path stands on a "call" line, where cmd
// expands "%" again and doubles carets, nor anywhere else in the file.
TEST(WinFrmBuildScript, NamesNoProjectPathOfALocalFolder) {
  WinFrmScriptInputs in;
  in.BuildFolder = u"C:\\a b^x&y %PATH% (1)\\shop\\_build";
  in.BuildOptions = u"debug";
  const std::string text = Narrow(BuildScriptText(in));
  // A fragment of the folder is searched for, so the path would be found however its percent signs
  // were written.
  EXPECT_EQ(std::string::npos, text.find("a b^x")) << text;
  // The match is exact down to the two blanks after "build.bat" and the one before the line break,
  // so a change in spacing fails here too.
  EXPECT_NE(std::string::npos, text.find("call build.bat  debug \"csc_output_file_name.txt\" \r\n")) << text;
  // The exit code 5 written here is the one that ExitCodesMapToTheirReports expects to lead to
  // message 1228.
  EXPECT_NE(std::string::npos, text.find("/B > \"oledllname.txt\"\r\n if ERRORLEVEL 1 exit 5")) << text;
}

// A refusal is an empty script. Each row spoils a single input, so the refusal can be traced to
// it. A percent sign is refused in the options, although in a path it is doubled.
TEST(WinFrmBuildScript, TextsThatCannotStandInABatchAreRefused) {
  struct Case {
    const char* name;
    const char16_t* folder;
    const char16_t* sdk;
    const char16_t* options;
  } cases[] = {
      {"quote in a network folder", u"\\\\srv\\a\"b\\_build", u"", u"debug"},
      {"line feed in the tool folder", u"C:\\p\\_build", u"C:\\sdk\nx\\", u"debug"},
      {"percent in the options", u"C:\\p\\_build", u"", u"%PATH%"},
      {"ampersand in the options", u"C:\\p\\_build", u"", u"a&b"},
  };
  for (const Case& c : cases) {
    WinFrmScriptInputs in;
    in.BuildFolder = c.folder;
    in.SdkFolder = c.sdk;
    in.BuildOptions = c.options;
    in.CreateManifest = 1;
    EXPECT_TRUE(BuildScriptText(in).empty()) << c.name;
  }
}

// The log lies in the parent of the build folder in the first two calls, so it is named relative
// to it and both give the same line whatever the folder is called.
TEST(WinFrmBuildScript, CommandLineNamesNoProjectPathForALocalFolder) {
  EXPECT_EQ("/d /v:off /c call \"runzv2cs.bat\" >> \"..\\DeployLog.txt\" 2>>&1",
            Narrow(BuildScriptArguments(u"C:\\p\\shop\\_build", u"C:\\p\\shop\\")));
  EXPECT_EQ("/d /v:off /c call \"runzv2cs.bat\" >> \"..\\DeployLog.txt\" 2>>&1",
            Narrow(BuildScriptArguments(u"C:\\a b^x&y %PATH% (1)\\_build", u"C:\\a b^x&y %PATH% (1)\\")));
  // A log folder elsewhere has no such relative name and is written out in full, which is why a
  // percent sign in it, as in the last call, yields an empty line.
  EXPECT_EQ("/d /v:off /c call \"runzv2cs.bat\" >> \"D:\\logs\\DeployLog.txt\" 2>>&1",
            Narrow(BuildScriptArguments(u"C:\\p\\shop\\_build", u"D:\\logs\\")));
  // A path the command line must name and cannot hold.
  EXPECT_EQ("", Narrow(BuildScriptArguments(u"C:\\p\\shop\\_build", u"D:\\%TEMP%\\")));
}

// A network build folder is entered by a starter batch from a local folder: "%" and "^" of the
// share's folders stand quoted and escaped in the batch, and the command line names only the
// starter.
TEST(WinFrmBuildScript, NetworkFolderIsEnteredByAStarterBatch) {
  // The build folder is the text folder plus "_build", so the log can again be reached through the
  // parent.
  const std::u16string build = u"\\\\host\\share\\e2e\\a b^x&y %PATH% (1)\\Shop\\_build";
  const std::u16string folderText = u"\\\\host\\share\\e2e\\a b^x&y %PATH% (1)\\Shop\\";
  EXPECT_EQ("..\\DeployLog.txt", Narrow(NetworkStarterLog(build, folderText)));
  EXPECT_EQ("D:\\logs\\DeployLog.txt", Narrow(NetworkStarterLog(build, u"D:\\logs\\")));
  // The test after pushd matters: if the share cannot be entered, the starter ends with 1 before
  // it calls the script from a wrong folder.
  EXPECT_EQ("@pushd \"\\\\host\\share\\e2e\\a b^x&y %%PATH%% (1)\\Shop\\_build\"\r\n"
            "@if errorlevel 1 exit 1\r\n"
            "@call runzv2cs.bat >> \"..\\DeployLog.txt\" 2>>&1",
            Narrow(NetworkStarterText(build, u"..\\DeployLog.txt")));
  // A log path on a share goes through the same doubling of percent signs as the build folder.
  const std::string elsewhere = Narrow(NetworkStarterText(u"\\\\srv\\s\\_build", u"\\\\srv\\100%\\DeployLog.txt"));
  EXPECT_NE(std::string::npos, elsewhere.find("\r\n@call runzv2cs.bat >> \"\\\\srv\\100%%\\DeployLog.txt\" 2>>&1")) << elsewhere;
  // A quote would end the quoted path early and has no escape here, so the whole starter is
  // refused.
  EXPECT_EQ("", Narrow(NetworkStarterText(u"\\\\srv\\a\"b\\_build", u"..\\DeployLog.txt")));
  EXPECT_EQ("/d /v:off /c call \"zvbA1.tmp.bat\"", Narrow(StarterArguments(u"zvbA1.tmp.bat")));
  // Doubling works in a batch file but not on the command line of cmd, so a starter name with a
  // percent sign is refused instead.
  EXPECT_EQ("", Narrow(StarterArguments(u"zv%b.bat")));
}

// Rows whose report is not a message carry the id 0, except 130, which pairs the full build hint
// with 148. The codes 11 and -1 lie just outside the run from 0 to 10 and must report nothing.
TEST(WinFrmBuildScript, ExitCodesMapToTheirReports) {
  struct Case {
    std::int32_t code;
    WinFrmScriptReport report;
    std::int32_t message;
  } cases[] = {
      {0, WinFrmScriptReport::None, 0},         {1, WinFrmScriptReport::None, 0},
      {2, WinFrmScriptReport::CompilerLog, 0},  {3, WinFrmScriptReport::Message, 143},
      {4, WinFrmScriptReport::Message, 1229},   {5, WinFrmScriptReport::Message, 1228},
      {6, WinFrmScriptReport::Message, 1247},   {7, WinFrmScriptReport::Message, 1248},
      {8, WinFrmScriptReport::Message, 1249},   {9, WinFrmScriptReport::Message, 147},
      {130, WinFrmScriptReport::FullBuildHint, 148}, {10, WinFrmScriptReport::ToolDied, 0},
      {11, WinFrmScriptReport::None, 0},
      {-1, WinFrmScriptReport::None, 0},
  };
  for (const Case& c : cases) {
    WinFrmExitCodeRow row = ScriptExitCodeRow(c.code);
    EXPECT_EQ(c.report, row.Report) << c.code;
    EXPECT_EQ(c.message, row.MessageId) << c.code;
  }
}

}  // namespace
