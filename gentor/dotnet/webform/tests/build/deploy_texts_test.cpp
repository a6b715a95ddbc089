// The texts a Web Forms deployment writes, compared with golden files: the translation batch
// and the rewritten web.config and default.aspx.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "build/CopyBatch.h"
#include "build/DeployCommands.h"
#include "build/DeployDecisions.h"
#include "record/RecordXml.h"
#include "build/TranslateBatch.h"
#include "build/WebConfigRewrite.h"

namespace {

// Reads in binary mode so that line endings and non-ASCII bytes are compared exactly. A missing or
// empty golden file fails here under its name, but the test goes on, so the comparison in the
// caller still runs against an empty text.
std::string golden(const char* name) {
  std::ifstream file(std::string(ZV_TEST_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

// The first batch leaves DebugBuild unset, so the debug golden also pins that field's default.
// BuildArgument stays u"debug" for the second batch: the two goldens differ in input by DebugBuild
// alone.
TEST(TranslateBatch, DebugAndReleaseBatches) {
  TranslateBatchInput input;
  input.ApplicationName = u"shop-1";
  input.BuildArgument = u"debug";
  EXPECT_EQ(golden("runzv2cs_debug.bat"), RecordUtf8(BatchText(TranslateBatchLines(input))));
  EXPECT_EQ(52u, TranslateBatchLines(input).size()) << "49 lines, the rename's check and the two negative-code tests";
  input.DebugBuild = false;
  EXPECT_EQ(golden("runzv2cs_release.bat"), RecordUtf8(BatchText(TranslateBatchLines(input))));
}

// Application names are held to a stricter rule than quoted texts: a space, &, ^, ! or a letter
// outside ASCII is refused here although BatchQuoted passes them. No lines at all means refused.
TEST(TranslateBatch, UnsafeApplicationNamesWriteNothing) {
  for (std::u16string name : {u"", u"a b", u"a%b", u"a^b", u"a&b", u"a!b", u"..", u"a\\b", u"a\"b", u"\u00e4"}) {
    TranslateBatchInput input;
    input.ApplicationName = name;
    EXPECT_TRUE(TranslateBatchLines(input).empty()) << std::string(name.begin(), name.end());
  }
}

// Inside double quotes cmd takes ^ and & literally, but a batch file still expands percent signs,
// so only these are doubled: 100% becomes 100%%. A double quote would end the quoting and a line
// break the command, so such texts are refused.
TEST(TranslateBatch, QuotedTexts) {
  struct Case {
    const char* name;
    const char16_t* text;
    const char16_t* quoted;  // empty: refused
  } cases[] = {
      {"cmd's own characters", u"C:\\100%\\a^b&c!d e", u"C:\\100%%\\a^b&c!d e"},
      {"a variable's name", u"C:\\a b^x&y %PATH% (1)", u"C:\\a b^x&y %%PATH%% (1)"},
      {"letters outside ASCII pass to the code page", u"C:\\web pr\u00f3j \u00e4\u00df", u"C:\\web pr\u00f3j \u00e4\u00df"},
      {"double quote", u"a\"b", u""},
      {"line break", u"a\r\nb", u""},
      {"line feed", u"a\nb", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::u16string(c.quoted), BatchQuoted(c.text)) << c.name;
    // BatchQuoted gives an empty text for a refusal, and BatchQuotable must agree with it case by
    // case.
    EXPECT_EQ(c.quoted[0] != 0, BatchQuotable(c.text)) << c.name;
  }
  // An empty text is quotable, so a caller can't tell it from a refusal by BatchQuoted's result;
  // BatchQuotable decides.
  EXPECT_TRUE(BatchQuotable(u""));
}

TEST(WebConfigRewrite, ReleaseBuildWithOwnAndSystemSettings) {
  // One system key and two others, with characters that XML must escape and with letters outside
  // ASCII in both a key and the values.
  const std::vector<WebConfigSetting> settings = {
      {u"ZVTempDir", u"d:\\work & pl\u00e4y"},
      {u"connString", u"a<b&c"},
      {u"gr\u00fc\u00dfe", u"\u65e5\u672c \u00e9t\u00e9 \"x\""},
  };
  const std::string out = RewriteWebConfigText(golden("web.config.in"), settings, false);
  EXPECT_EQ(golden("web.config.release"), out);
#ifndef _WIN32
  // xmllint, the reference parser, accepts the rewritten file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zv-web-" + std::to_string(std::random_device{}()) + ".config");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before xmllint opens it.
  std::ofstream(file, std::ios::binary) << out;
  // The shell's exit status is also non-zero when xmllint isn't installed, so this test needs it
  // on the path.
  EXPECT_EQ(0, std::system(("xmllint --noout '" + file.string() + "'").c_str()));
  std::filesystem::remove(file);
#endif
}

TEST(WebConfigRewrite, SystemKeysAreOnlyChangedNeverAdded) {
  // Passing true as the last argument leaves the compilation element alone, so any difference from
  // the input could come only from the two settings.
  const std::string in = golden("web.config.in");
  // A system key the file does not hold, and one spelled in other letter case than the file.
  EXPECT_EQ(in, RewriteWebConfigText(in, {{u"ZVYieldTimeout", u"5"}, {u"zvtempdir", u"x"}}, true));
  // With no closing quote the value runs to the end of the text: "old" is replaced and no quote is
  // supplied.
  std::string text = "\t<appSettings>\n\t\t<add key=\"ZVTempDir\" value=\"old";  // no closing quote
  UpdateAppSetting(text, u"ZVTempDir", u"new");
  EXPECT_EQ("\t<appSettings>\n\t\t<add key=\"ZVTempDir\" value=\"new", text);
  // A key that isn't a system key is normally added, but without an appSettings section there is
  // no place for it.
  std::string noSection = "<configuration/>";
  UpdateAppSetting(noSection, u"mine", u"1");
  EXPECT_EQ("<configuration/>", noSection);
}

TEST(WebConfigRewrite, DebugBuildKeepsTheCompilationElement) {
  const std::string out = RewriteWebConfigText(golden("web.config.in"), {}, true);
  EXPECT_EQ(golden("web.config.in"), out);
  // Even a release rewrite leaves the element as it is when debug stands before defaultLanguage.
  const std::string reordered = "<compilation debug=\"true\" defaultLanguage=\"c#\">\r\n";
  EXPECT_EQ(reordered, RewriteWebConfigText(reordered, {}, false));
}

TEST(WebConfigRewrite, LongValuesAreWrittenWhole) {
  const std::u16string value(5000, u'v');
  // The closing tag alone is enough for a new key to be inserted; the opening tag isn't looked
  // for.
  const std::string out = RewriteWebConfigText("\t</appSettings>\n", {{u"mine", value}}, true);
  EXPECT_NE(std::string::npos, out.find("value=\"" + std::string(5000, 'v') + "\""));
}

TEST(DefaultPageRewrite, ScriptElementsReplaceTheMarker) {
  EXPECT_EQ(golden("default.aspx.out"), RewriteDefaultPageText(golden("default.aspx.in"), {u"C:\\js\\a.js", u"D:\\lib\\b&c.js"}));
  // An empty script list still takes the marker out, but its indentation and line end stay behind.
  const std::string removed = RewriteDefaultPageText(golden("default.aspx.in"), {});
  EXPECT_EQ(std::string::npos, removed.find("User Defined"));
  EXPECT_NE(std::string::npos, removed.find("\t\t\r\n</head>")) << "the marker alone is removed";
  EXPECT_EQ("<html/>", RewriteDefaultPageText("<html/>", {u"a.js"})) << "no marker: unchanged";
}

// The last argument chooses between copying and moving. When moving, "if errorlevel 1" holds for
// codes of 1 and above and "if not errorlevel 0" for negative ones, so together they stop on every
// failure: 4 is caught by the first, -1 by the second. The removal must come after both.
TEST(CopyBatch, RestoreKeepsAndSaveRemovesItsSource) {
  EXPECT_EQ((std::vector<std::u16string>{u"if not exist \"shop\\Debug\" mkdir \"shop\\Debug\" ",
                                         u"xcopy /Y /E /D \"Debug\" \"shop\\Debug\" "}),
            FolderCopyBatchLines(u"Debug", u"shop\\Debug", false));
  EXPECT_EQ((std::vector<std::u16string>{u"if not exist \"Release\" mkdir \"Release\" ",
                                         u"xcopy /Y /E /D \"shop\\Release\" \"Release\" ",
                                         u"if errorlevel 1 exit 1 ", u"if not errorlevel 0 exit 1 ",
                                         u"rd /S /Q \"shop\\Release\" "}),
            FolderCopyBatchLines(u"shop\\Release", u"Release", true))
      << "a failed copy stops before the source is removed";
  // Only the *.cs files are copied and deleted, so the source folder itself remains, unlike the
  // folder move above, which ends with rd.
  EXPECT_EQ((std::vector<std::u16string>{u"if not exist \"_inc_src\" mkdir \"_inc_src\" ",
                                         u"xcopy /Y /H /D /R \"shop\\*.cs\" \"_inc_src\" ",
                                         u"if errorlevel 1 exit 1 ", u"if not errorlevel 0 exit 1 ",
                                         u"del /F /Q \"shop\\*.cs\" "}),
            SourceCopyBatchLines(u"shop", u"_inc_src", true));
  EXPECT_EQ(2u, SourceCopyBatchLines(u"_inc_src", u"shop", false).size());
  EXPECT_EQ(u"if not exist \"a%%b\" mkdir \"a%%b\" ", FolderCopyBatchLines(u"x", u"a%b", false)[0]);
  // One path that can't be quoted empties the whole batch, so no half-written copy can run.
  EXPECT_TRUE(FolderCopyBatchLines(u"x\"", u"y", false).empty());
}

// Only the text before "Build" counts. Build 999 therefore matches, along with whatever follows on
// later lines, while another version number does not.
TEST(DeployDecisions, ReleaseLabelsCompareBeforeBuild) {
  EXPECT_TRUE(SameRelease(kReleaseLabel, kReleaseLabel));
  EXPECT_TRUE(SameRelease("Zolvar 17.0 Web Forms target Build 999", kReleaseLabel));
  EXPECT_TRUE(SameRelease("Zolvar 17.0 Web Forms target Build 999\r\nmore", kReleaseLabel));
  EXPECT_FALSE(SameRelease("Zolvar 16.5 Web Forms target Build 1001", kReleaseLabel));
  EXPECT_FALSE(SameRelease("", kReleaseLabel)) << "a missing file is another release";
  EXPECT_TRUE(SameRelease("no label", "no label")) << "a text without Build stays whole";
}

TEST(DeployDecisions, DebugSymbolQuestionAndConfiguration) {
  struct Case {
    bool debug, full, forced, recorded;
    std::int32_t now, then;
    // The question needs a debug build, neither full nor forced, with a recorded deployment and
    // differing now and then values. The first two cases meet this in both directions; each later
    // one breaks a single condition.
    bool asks;
  } const cases[] = {
      {true, false, false, true, 1, 0, true},   {true, false, false, true, 0, 1, true},
      {true, false, false, true, 1, 1, false},  {false, false, false, true, 1, 0, false},
      {true, true, false, true, 1, 0, false},   {true, false, true, true, 1, 0, false},
      {true, false, false, false, 1, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.asks, AsksDebugSymbolQuestion(c.debug, c.full, c.forced, c.recorded, c.now, c.then))
        << c.debug << c.full << c.forced << c.recorded << c.now << c.then;
  // Without a recorded deployment equal values still count as a change.
  EXPECT_TRUE(ConfigurationChanged(false, 1, 1)) << "a first deployment";
  EXPECT_TRUE(ConfigurationChanged(true, 0, 1));
  EXPECT_FALSE(ConfigurationChanged(true, 1, 1));
}

TEST(DeployDecisions, SigningChanges) {
  // The initializers below give the signing switch, key file, delay-signing switch and container,
  // in that order.
  SigningSettings none;
  SigningSettings keyFile{1, u"C:\\k.snk", 0, u""};
  SigningSettings container{1, u"C:\\k.snk", 0, u"box"};
  // The other fields matter only while signing is on, and a named container outranks the key file:
  // with u"box" on both sides, a different .snk path is no change.
  struct Case {
    const char* what;
    SigningSettings current, recorded;
    bool changed;
  } cases[] = {
      {"unsigned both times", none, SigningSettings{0, u"x", 1, u"y"}, false},
      {"signing switched on", keyFile, none, true},
      {"same key file", keyFile, keyFile, false},
      {"another key file", SigningSettings{1, u"C:\\other.snk", 0, u""}, keyFile, true},
      {"another container", SigningSettings{1, u"C:\\k.snk", 0, u"crate"}, container, true},
      {"key file ignored with a container", SigningSettings{1, u"C:\\other.snk", 0, u"box"}, container, false},
      {"delay signing switched", SigningSettings{1, u"C:\\k.snk", 1, u""}, keyFile, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.changed, SigningChanged(c.current, c.recorded)) << c.what;
}

// The result is the value itself when it would stand unquoted with a character special to cmd,
// otherwise an empty text.
TEST(DeployDecisions, MacroValuesOutsideQuotes) {
  const std::u16string name = u"${OutputPath}";
  EXPECT_EQ(u"", UnsafeMacroUse(u"copy \"${OutputPath}\\a.dll\" x", name, u"C:\\a&b\\bin"));
  EXPECT_EQ(u"C:\\a&b\\bin", UnsafeMacroUse(u"copy ${OutputPath}\\a.dll x", name, u"C:\\a&b\\bin"));
  // A quoted part that has closed before the macro gives it no protection; quoting is judged at
  // the macro's own position.
  EXPECT_EQ(u"100%", UnsafeMacroUse(u"echo \"x\" ${OutputPath}", name, u"100%"));
  // A space alone doesn't make a value unsafe.
  EXPECT_EQ(u"", UnsafeMacroUse(u"copy ${OutputPath}\\a.dll x", name, u"C:\\plain path\\bin"));
  EXPECT_EQ(u"", UnsafeMacroUse(u"no macro here", name, u"a|b"));
}

TEST(DeployCommands, BatchAndCheckerParameters) {
  // /d skips cmd's AutoRun commands and /v:off turns delayed expansion off, which keeps an
  // exclamation mark in a quoted batch text literal.
  EXPECT_EQ(u"/d /v:off /c call \"runzv2cs.bat\" >> \"..\\DeployLog.txt\" 2>>&1", BatchParameters(u"runzv2cs.bat", u"..\\DeployLog.txt"));
  EXPECT_EQ(u"\"C:\\p\\_build\\\" \"ltcspy_output_file.txt\" ", DataControlParameters(u"C:\\p\\_build", {}));
  // Percent signs stay single here, unlike in the batch lines. The files follow the two fixed
  // arguments in the given order, each quoted and followed by a space.
  EXPECT_EQ(u"\"C:\\p 100%\\_build\\\" \"ltcspy_output_file.txt\" \"a.zvl\" \"D:\\b.zvl\" ",
            DataControlParameters(u"C:\\p 100%\\_build", {u"a.zvl", u"D:\\b.zvl"}));
}

}  // namespace
