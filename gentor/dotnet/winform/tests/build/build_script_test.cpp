// The build script's text for each manifest kind and folder kind, its command line and its
// exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TableEnvironment.h"
#include "build/BuildScript.h"

namespace {

std::string golden(const std::string& name) {
  std::ifstream in(std::string(ZV_TEST_SOURCE_DIR) + "/golden/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string crlf(const std::string& lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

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
    ASSERT_FALSE(expected.empty()) << c.file;
    expected.pop_back();  // the file ends with a line feed, the script does not
    EXPECT_EQ(crlf(expected), Narrow(BuildScriptText(in))) << c.file;
  }
}

TEST(WinFrmBuildScript, PercentSignsOfPathsCannotExpand) {
  WinFrmScriptInputs in;
  in.BuildFolder = u"\\\\srv\\%PATH%\\_build";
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
  EXPECT_EQ(std::string::npos, text.find("a b^x")) << text;
  EXPECT_NE(std::string::npos, text.find("call build.bat  debug \"csc_output_file_name.txt\" \r\n")) << text;
  EXPECT_NE(std::string::npos, text.find("/B > \"oledllname.txt\"\r\n if ERRORLEVEL 1 exit 5")) << text;
}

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

TEST(WinFrmBuildScript, CommandLineNamesNoProjectPathForALocalFolder) {
  EXPECT_EQ("/d /v:off /c call \"runzv2cs.bat\" >> \"..\\DeployLog.txt\" 2>>&1",
            Narrow(BuildScriptArguments(u"C:\\p\\shop\\_build", u"C:\\p\\shop\\")));
  EXPECT_EQ("/d /v:off /c call \"runzv2cs.bat\" >> \"..\\DeployLog.txt\" 2>>&1",
            Narrow(BuildScriptArguments(u"C:\\a b^x&y %PATH% (1)\\_build", u"C:\\a b^x&y %PATH% (1)\\")));
  EXPECT_EQ("/d /v:off /c call \"\\\\srv\\s\\_build\\runzv2cs.bat\" >> \"\\\\srv\\s\\DeployLog.txt\" 2>>&1",
            Narrow(BuildScriptArguments(u"\\\\srv\\s\\_build", u"\\\\srv\\s\\")));
  EXPECT_EQ("/d /v:off /c call \"runzv2cs.bat\" >> \"D:\\logs\\DeployLog.txt\" 2>>&1",
            Narrow(BuildScriptArguments(u"C:\\p\\shop\\_build", u"D:\\logs\\")));
  // A path the command line must name and cannot hold.
  EXPECT_EQ("", Narrow(BuildScriptArguments(u"C:\\p\\shop\\_build", u"D:\\%TEMP%\\")));
  EXPECT_EQ("", Narrow(BuildScriptArguments(u"\\\\srv\\a^b\\_build", u"\\\\srv\\a^b\\")));
}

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
      {130, WinFrmScriptReport::FullBuildHint, 148}, {10, WinFrmScriptReport::None, 0},
      {-1, WinFrmScriptReport::None, 0},
  };
  for (const Case& c : cases) {
    WinFrmExitCodeRow row = ScriptExitCodeRow(c.code);
    EXPECT_EQ(c.report, row.Report) << c.code;
    EXPECT_EQ(c.message, row.MessageId) << c.code;
  }
}

}  // namespace
