// The deployed-information record of the Web Forms target: written from a deployment's
// snapshot, read back, and read from documents as other writers lay them out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "record/RecordXml.h"
#include "record/WebFormDeployedInfo.h"

namespace {

RecordTime at(std::uint16_t y, std::uint16_t mo, std::uint16_t d, std::uint16_t h, std::uint16_t mi, std::uint16_t s) {
  RecordTime t;
  t.Year = y, t.Month = mo, t.Day = d, t.Hour = h, t.Minute = mi, t.Second = s;
  return t;
}

// Equality is the negation of DeployTimeDiffers, so two times pass as the same when that function
// sees no difference in them.
bool same(const RecordTime& a, const RecordTime& b) { return !DeployTimeDiffers(a, b); }

// A snapshot with something in each list and text, chosen to be hard on the XML: markup
// characters, quotes, letters outside ASCII, paths of folders and files, and flags of 0, 1 and 2.
DeploymentSnapshot fullSnapshot() {
  DeploymentSnapshot s;
  s.ProjectName = u"sh\u00f6p & <co>";
  s.TargetFolder = u"C:\\zv\\sh\u00f6p\\";
  s.TargetName = u"shop";
  s.WebAppName = u"shop";
  s.ServerName = u"web01";
  s.DebugBuild = 2;  // not 1: written as false
  s.EnableDebugSymbol = 1;
  s.FullBuild = 1;
  s.DeployTime = at(2026, 12, 17, 23, 59, 59);
  // The second library carries a time of all zeros, which has to come back as it is and not cost
  // the list its item.
  s.LibList = {{u"C:\\zv\\a.zvl", at(2026, 1, 2, 3, 4, 5)}, {u"C:\\zv\\b.zvl", RecordTime{}}};
  s.ResourceFiles = {{u"C:\\zv\\images\\", at(2025, 5, 6, 7, 8, 9)}};
  s.ReferenceAssemblyFiles = {{u"C:\\zv\\bin\\x.dll", at(2024, 2, 29, 12, 0, 0)}};
  s.ZVLibraryFiles = {{u"C:\\zv\\\u65e5\u672c.zvl", at(2026, 3, 1, 0, 0, 0)}};
  s.Win32LibraryFiles = {{u"C:\\zv\\native.dll", at(2026, 4, 1, 1, 1, 1)}};
  s.JavaScriptFiles = {{u"C:\\zv\\js\\app.js", at(2026, 4, 2, 2, 2, 2)}};
  const std::u16string texts[6] = {u"Gr\u00fc\u00dfe \"Co\"", u"d", u"(c) \U0001F600", u"ACME", u"1.2", u"1.3"};
  std::copy(texts, texts + 6, s.VersionTexts);
  const std::int32_t version[4] = {2, 10, 300, 4000};
  std::copy(version, version + 4, s.AssemblyVersion);
  // XML readers normalise a raw CR LF, so this value comes back unchanged only if the line end is
  // kept through both writing and reading, along with the quotes and the markup characters.
  s.Configuration = {{u"ZVWebFileProcessMode", u"share"}, {u"my key", u"a \"quoted\" & <v>\r\nline"}};
  s.RegistryFile = {u"C:\\zv\\Registry.xml", at(2026, 6, 1, 6, 6, 6)};
  s.SignAssembly = 1;
  s.StrongnameKeyfile = u"C:\\zv\\key.snk";
  s.DelaySignOnly = 0;
  s.KeyContainerName = u"box";
  return s;
}

void expectFiles(const DeployedFileList& expected, const DeployedFileList& actual, const char* what) {
  // A failed ASSERT leaves only this helper, which is enough to keep the loop from indexing past
  // the shorter list. The calling test goes on with its next section.
  ASSERT_EQ(expected.size(), actual.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].FileName, actual[i].FileName) << what << " " << i;
    EXPECT_TRUE(same(expected[i].ModifyTime, actual[i].ModifyTime)) << what << " " << i;
  }
}

#ifndef _WIN32
// xmllint, the reference parser, accepts the document.
void expectWellFormed(const std::string& text, const char* name) {
  // A name of this run's own: the same test may run in another build at the same time.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     (std::string("zv-record-") + name + "-" + std::to_string(std::random_device{}()) + ".xml");
  // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before xmllint opens it.
  std::ofstream(file, std::ios::binary) << text;
  // The result is also nonzero when the shell cannot find xmllint, so these tests need the tool
  // installed on every platform but Windows.
  EXPECT_EQ(0, std::system(("xmllint --noout '" + file.string() + "'").c_str())) << name;
  std::filesystem::remove(file);
}
#else
// On Windows the check does nothing; the empty function keeps the calls in the tests compiling.
void expectWellFormed(const std::string&, const char*) {}
#endif

// Writes a snapshot, reads the text back and compares section by section. The project name, the
// assembly version, the JavaScript files and DelaySignOnly are not compared here; the test after
// this one looks for the version and the JavaScript files in the written text itself.
TEST(WebFormDeployedInfo, RoundTripsEverySection) {
  struct Case {
    const char* name;
    DeploymentSnapshot snapshot;
  } cases[] = {{"every section filled", fullSnapshot()}, {"empty lists and texts", DeploymentSnapshot{}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = WriteDeployedInfoText(c.snapshot);
    // Both case names start with an e, so the second letter decides: "every section filled" gives
    // "full" and "empty lists and texts" gives "empty". The result becomes part of a file name and
    // stands inside quotes on a command line, hence the short word.
    expectWellFormed(text, c.name[0] == 'e' && c.name[1] == 'v' ? "full" : "empty");
    // A position of 0 means the text starts with exactly these bytes: the declaration, a CR LF,
    // and then the root with Type before Name.
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<ZVProject Type=\"WebForm\" Name=\""));
    WebFormDeployedInfo info;
    ASSERT_TRUE(ReadDeployedInfoText(text, info));
    const DeploymentSnapshot& s = c.snapshot;
    EXPECT_EQ(1, info.Valid);
    EXPECT_EQ(s.TargetFolder, info.ZVTargetFolder);
    EXPECT_EQ(s.TargetName, info.ZVTargetName);
    EXPECT_EQ(s.WebAppName, info.WebAppName);
    // The snapshot's server name comes back under another name, OutputPath, which is also the
    // field the out-of-date comparison sets against the project's server.
    EXPECT_EQ(s.ServerName, info.OutputPath);
    // Flags are compared by whether they equal 1, not by value. The full snapshot holds 2 for
    // DebugBuild, which is written as false and so cannot come back as 2.
    EXPECT_EQ(s.DebugBuild == 1, info.DebugBuild == 1);
    EXPECT_EQ(s.EnableDebugSymbol == 1, info.EnableDebugSymbol == 1);
    EXPECT_EQ(s.FullBuild == 1, info.FullBuild == 1);
    EXPECT_TRUE(same(s.DeployTime, info.DeployTime));
    expectFiles(s.LibList, info.LibList, "LibList");
    expectFiles(s.ResourceFiles, info.ResourceFiles, "ResourceFiles");
    expectFiles(s.ReferenceAssemblyFiles, info.ReferenceAssemblyFiles, "ReferenceAssemblyFiles");
    expectFiles(s.ZVLibraryFiles, info.ZVLibraryFiles, "ZVLibraryFiles");
    expectFiles(s.Win32LibraryFiles, info.Win32LibraryFiles, "Win32LibraryFiles");
    const std::u16string* read[6] = {&info.ProductName, &info.Description,          &info.CopyRight,
                                     &info.CompanyName, &info.ProductVersionString, &info.FileVersionString};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(s.VersionTexts[i], *read[i]) << i;
    ASSERT_EQ(s.Configuration.size(), info.Configuration.size());
    for (size_t i = 0; i < s.Configuration.size(); ++i) {
      EXPECT_EQ(s.Configuration[i].Key, info.Configuration[i].Key);
      EXPECT_EQ(s.Configuration[i].Value, info.Configuration[i].Value);
    }
    EXPECT_EQ(s.RegistryFile.FileName, info.RegistryFileName);
    EXPECT_TRUE(same(s.RegistryFile.ModifyTime, info.RegistryFileTime));
    EXPECT_EQ(s.SignAssembly == 1, info.SignAssembly == 1);
    EXPECT_EQ(s.StrongnameKeyfile, info.StrongnameKeyfile);
    EXPECT_EQ(s.KeyContainerName, info.KeyContainerName);
  }
}

TEST(WebFormDeployedInfo, WritesTheSectionsTheReaderDrops) {
  const std::string text = WriteDeployedInfoText(fullSnapshot());
  EXPECT_NE(std::string::npos, text.find("<AssemblyVersionString>2.10.300.4000</AssemblyVersionString>"));
  EXPECT_NE(std::string::npos, text.find("<DebugBuild>false</DebugBuild>")) << "a setting of 2 is not true";
  EXPECT_NE(std::string::npos, text.find("<JavaScriptFiles>")) << "written though never read back";
  EXPECT_NE(std::string::npos, text.find("<Second>59</Second>"));
  // A default snapshot still writes its empty lists, as self-closing elements, instead of leaving
  // them out.
  const std::string empty = WriteDeployedInfoText(DeploymentSnapshot{});
  EXPECT_NE(std::string::npos, empty.find("<LibList/>"));
  EXPECT_NE(std::string::npos, empty.find("<Configuration/>"));
}

// Feeds hand-written documents to the reader. An accepted one is examined by its own check
// function; a refused one has none, as only the return value and Valid matter there.
TEST(WebFormDeployedInfo, ReadsDocumentsOfOtherLayouts) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  struct Case {
    const char* what;
    std::string xml;
    bool ok;
    void (*check)(const WebFormDeployedInfo&);
  } cases[] = {
      {"only a root", head + "<ZVProject/>", true,
       [](const WebFormDeployedInfo& i) {
         // With no General section the flags keep their defaults: debug build and debug symbols
         // on, full build off.
         EXPECT_EQ(1, i.DebugBuild);
         EXPECT_EQ(1, i.EnableDebugSymbol);
         EXPECT_EQ(0, i.FullBuild);
         EXPECT_TRUE(i.LibList.empty());
       }},
      {"names in other letter case, sections reordered",
       "<zvproject><SIGN><signassembly>TRUE</signassembly></SIGN><general><webappname>x</webappname>"
       "<debugbuild>yes</debugbuild></general></zvproject>",
       true,
       [](const WebFormDeployedInfo& i) {
         // Element names and the word true are matched in any letter case, and sections may come
         // in any order. End tags are stricter: a later case refuses one whose case differs from
         // its start tag.
         EXPECT_EQ(1, i.SignAssembly);
         EXPECT_EQ(u"x", i.WebAppName);
         EXPECT_EQ(0, i.DebugBuild) << "yes is not true";
       }},
      {"item without Value",
       "<ZVProject><Configuration><Item Key=\"k\"/></Configuration></ZVProject>", true,
       [](const WebFormDeployedInfo& i) {
         // An item with a key but no Value is kept with an empty value, unlike a file item without
         // its time, which is dropped.
         ASSERT_EQ(1u, i.Configuration.size());
         EXPECT_EQ(u"k", i.Configuration[0].Key);
         EXPECT_EQ(u"", i.Configuration[0].Value);
       }},
      {"second LibList replaces the first",
       "<ZVProject><LibList><FileType><FileName>a</FileName><ModifyTime><Year>1</Year><Month>1</Month><Day>1</Day>"
       "<Hour>0</Hour><Minute>0</Minute><Second>0</Second></ModifyTime></FileType></LibList>"
       "<LibList><FileType><ModifyTime><Year>2020</Year><Month>2</Month><Day>3</Day><Hour>4</Hour><Minute>5</Minute>"
       "<Second>6</Second></ModifyTime><FileName>b</FileName></FileType><FileType><FileName>c</FileName></FileType>"
       "</LibList></ZVProject>",
       true,
       [](const WebFormDeployedInfo& i) {
         // The complete item "a" of the first list is gone because the second list replaces it. Of
         // the second list "b" counts, though its time stands before its name, and "c" is dropped
         // for want of a time, which leaves one item.
         ASSERT_EQ(1u, i.LibList.size()) << "an item without ModifyTime is incomplete";
         EXPECT_EQ(u"b", i.LibList[0].FileName);
         EXPECT_EQ(2020, i.LibList[0].ModifyTime.Year);
       }},
      {"date-time of five children leaves the time",
       "<ZVProject><General><DeployTime><Year>2020</Year><Month>1</Month><Day>1</Day><Hour>1</Hour><Minute>1</Minute>"
       "</DeployTime></General></ZVProject>",
       true, [](const WebFormDeployedInfo& i) { EXPECT_EQ(0, i.DeployTime.Year); }},
      {"integers read to the first other character",
       "<ZVProject><General><DeployTime><Year>12abc</Year><Month>-3</Month><Day></Day><Hour>1</Hour><Minute>1</Minute>"
       "<Other>9</Other></DeployTime></General></ZVProject>",
       true,
       [](const WebFormDeployedInfo& i) {
         // Reading stops at the first character that is no digit, so "12abc" gives 12. "-3" is
         // read as a negative number and wraps to 65533 in the unsigned 16-bit field, and an empty
         // element gives 0. The element named Other brings the children to six, the number the
         // case before this one falls short of.
         EXPECT_EQ(12, i.DeployTime.Year);
         EXPECT_EQ(static_cast<std::uint16_t>(-3), i.DeployTime.Month);
         EXPECT_EQ(0, i.DeployTime.Day);
         EXPECT_EQ(0, i.DeployTime.Second) << "the sixth child has another name";
       }},
      {"a text of blanks stays", "<ZVProject><Version><ProductName>  </ProductName></Version></ZVProject>", true,
       [](const WebFormDeployedInfo& i) { EXPECT_EQ(u"  ", i.ProductName); }},
      {"a document type declaration is refused",
       "<?xml version=\"1.0\"?><!DOCTYPE z [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><ZVProject>&e;</ZVProject>",
       false, nullptr},
      {"an unknown entity is refused", "<ZVProject><General><WebAppName>&e;</WebAppName></General></ZVProject>", false,
       nullptr},
      {"two roots", "<a/><b/>", false, nullptr},
      {"unclosed", "<ZVProject><General>", false, nullptr},
      {"mismatched end tag", "<ZVProject></zvproject>", false, nullptr},
      {"malformed UTF-8", "<ZVProject>\xC0\xAF</ZVProject>", false, nullptr},
      {"empty", "", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WebFormDeployedInfo info;
    EXPECT_EQ(c.ok, ReadDeployedInfoText(c.xml, info));
    // Valid has to agree with the return value: 1 after an accepted document, 0 after a refused
    // one. Each case starts with a fresh record, so nothing carries over.
    EXPECT_EQ(c.ok ? 1 : 0, info.Valid);
    if (c.check)
      c.check(info);
  }
}

TEST(WebFormDeployedInfo, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  std::string deep;
  for (int i = 0; i < 10000; ++i)
    deep += "<a>";
  WebFormDeployedInfo info;
  // This text is unclosed as well and could not be accepted at any depth; what counts is that the
  // call returns instead of recursing 10000 levels deep.
  EXPECT_FALSE(ReadDeployedInfoText(deep, info));
  std::string fits = "<ZVProject>";
  // Starts at 1 because ZVProject itself is the first level. With kRecordXmlMaxDepth - 1 elements
  // inside it the document is exactly as deep as the limit, which must still be accepted.
  for (int i = 1; i < kRecordXmlMaxDepth; ++i)
    fits += "<a>";
  for (int i = 1; i < kRecordXmlMaxDepth; ++i)
    fits += "</a>";
  EXPECT_TRUE(ReadDeployedInfoText(fits + "</ZVProject>", info));
}

TEST(WebFormDeployedInfo, PathAndLibraryList) {
  EXPECT_EQ(u"C:\\p\\_build\\Deploy\\shop.xml", DeployedInfoPath(u"C:\\p\\", u"shop"));
  // A missing backslash at the end of the folder is supplied, so both spellings give the same
  // path.
  EXPECT_EQ(u"C:\\p\\_build\\Deploy\\shop.xml", DeployedInfoPath(u"C:\\p", u"shop"));
  EXPECT_EQ(u"\\\\srv\\share\\_build\\Deploy\\shop.xml", DeployedInfoPath(u"\\\\srv\\share\\", u"shop"));
  // Only a full path will do. Refused with an empty result are no folder, a relative one, one
  // without a drive, one relative to a drive's current folder, and a network path with an empty
  // server name.
  for (std::u16string_view refused : {u"", u"p\\", u"\\p\\", u"C:p\\", u"\\\\\\x"})
    EXPECT_TRUE(DeployedInfoPath(refused, u"shop").empty()) << std::string(refused.begin(), refused.end());
  EXPECT_TRUE(DeployedInfoPath(u"C:\\p\\", u"").empty());
  // Empty parts between or after semicolons are dropped, so a list of nothing but semicolons is
  // empty.
  EXPECT_EQ((std::vector<std::u16string>{u"a.zvl", u"b.zvl"}), SplitLibraryList(u"a.zvl;;b.zvl;"));
  EXPECT_TRUE(SplitLibraryList(u";;").empty());
}

TEST(WebFormDeployedInfo, TimesDifferOnlyInTheirSeconds) {
  RecordTime a = at(2026, 1, 1, 1, 1, 1);
  RecordTime b = a;
  EXPECT_FALSE(DeployTimeDiffers(a, b));
  // One second is enough to make two times differ; there is no tolerance.
  b.Second = 2;
  EXPECT_TRUE(DeployTimeDiffers(a, b));
}

}  // namespace
