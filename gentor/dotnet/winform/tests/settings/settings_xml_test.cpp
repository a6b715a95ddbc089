// The PublishProperty document: golden full and publish forms, the round trip, and the reader's
// tolerance.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "TableEnvironment.h"
#include "settings/SettingsXml.h"

namespace {

// Binary mode keeps the stored line ends, so a golden file saved with CR LF would not match the
// text that lf() returns. A file that cannot be opened gives an empty string, and the comparison
// then fails with the golden side empty.
std::string golden(const char* name) {
  std::ifstream in(std::string(ZV_TEST_SOURCE_DIR) + "/golden/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The writer's text with LF line ends, as the golden files keep it.
std::string lf(const std::u16string& text) {
  // The cast keeps only the low byte of a UTF-16 unit, so the result is meaningful for ASCII
  // output alone; U+041F would come out as 0x1F. Tests that expect other characters search the
  // UTF-16 text instead. A carriage return inside a value survives this step because the
  // serializer writes it as the reference &#13;.
  std::string out;
  for (char16_t c : text)
    if (c != u'\r')
      out += static_cast<char>(c);
  return out;
}

// gtest builds a new fixture object for each test, so the files a test adds to env and its changes
// to CipherWorks do not reach the next test. Within one test the writer and the reader share env,
// which is how a test decides which files exist and whether encryption works.
class SettingsXml : public ::testing::Test {
protected:
  TableEnvironment env;
  // The settings hold the constructor's defaults. The project folder given here is also the base
  // for relative names in a document, so a stored "out" is expected back as C:\p\shop\out.
  WinFrmProjectSettings fresh() { return WinFrmProjectSettings(u"C:\\p\\shop\\", u"shop", env); }
};

TEST_F(SettingsXml, DefaultProjectGivesTheGoldenFullAndPublishForms) {
  WinFrmProjectSettings s = fresh();
  // The first argument selects the form: true for the full one, false for the publish one. The
  // whole text is compared, so a changed default, element order or indentation fails here and
  // calls for a matching golden file.
  EXPECT_EQ(golden("default_full.xml"), lf(WriteSettingsXml(true, s, u"shop", env)));
  EXPECT_EQ(golden("default_publish.xml"), lf(WriteSettingsXml(false, s, u"shop", env)));
}

// Every field away from its default.
WinFrmProjectSettings busy(TableEnvironment& env) {
  // A value equal to the default would hide a field that the reader skips, since the settings it
  // reads into start from the defaults. A new setting therefore needs a different value here to be
  // covered by the round trip.
  WinFrmProjectSettings s(u"C:\\p\\shop\\", u"shop", env);
  s.FullBuild = 1;
  s.DebugBuild = 0;
  s.EnableSmartClient = 1;
  s.ZVTargetName = u"shop.zvt";
  s.ExeFileName = u"my.app.exe";
  s.ZVDFileName = u"C:\\p\\shop\\lib\\shop.zvd";
  s.ProductName = u"Shop <&> \"one\"";
  s.CompanyName = u"Co";
  // Line breaks and tabs inside a value are the hard part of the round trip: an XML parser turns a
  // literal CR LF into LF, so the CR must be written as a character reference.
  s.Description = u"line one\r\nline two\ttab";
  s.CopyRight = u"(c)";
  // 4294967295 is the largest 32-bit unsigned value; parsing a version part as a signed 32-bit
  // number would lose it.
  s.ProductVersion = {2, 10, 0, 4294967295u};
  s.AssemblyVersion = {3, 0, 0, 0};
  s.FileVersion = {4, 0, 0, 0};
  s.AssemblyVersionAsProduct = 0;
  s.NoPromptForRebuild = 1;
  s.OutputPath = u"D:\\out";
  s.PublishFilePath = u"C:\\p\\shop\\pub";
  s.PublishFtpSite = {u"ftp://h", 2121, u"/d", u"u", u"pw", u"", 1, 1};
  s.PublishLocationMode = 1;
  s.PublishVersion = {1, 2, 3, 4};
  s.LastPublishedVersion = {1, 2, 3, 3};
  s.PublishPageName = u"p.htm";
  s.CertificateFileName = u"C:\\p\\shop\\c.pfx";
  s.Certificate = {u"AB", u"CA", u"Me", u"2020", u"2030", u"sign"};
  s.SignManifests = 1;
  s.InstallLocationMode = 1;
  s.InstallFilePath = u"\\\\srv\\i";
  s.UpdateMode = 2;
  s.UpdateMinVersion = {1, 1, 0, 0};
  s.ShowIcon = 0;
  s.IconFileName = u"C:\\p\\shop\\i.ico";
  s.ResourceFiles = {{u"res\\", 1, 0}, {u"a.txt", 0, 1}};
  s.Prerequisites = {{u"dotnet", u".NET", 1}};
  s.ReferenceAssemblyFiles = {u"C:\\p\\shop\\ref.dll", u"C:\\gac\\System.Data.dll"};
  // The reader drops a reference assembly whose file does not exist, so both paths need an entry
  // in env.Files or the list would come back shorter than it was written.
  env.Files[u"C:\\p\\shop\\ref.dll"] = "";
  env.Files[u"C:\\gac\\System.Data.dll"] = "";
  s.ZVLibraryFiles = {u"C:\\p\\shop\\shop.zvl", u"C:\\other\\base.zvl"};
  s.Win32LibraryFiles = {u"C:\\p\\shop\\w.dll"};
  s.PostBuildCmdLines = {u"copy ${OutputPath} x", u"echo 100%"};
  s.PostBuildRCmdLines = {u"r"};
  s.SecurityTypeID = 3;
  s.CustomPermissions = {{u"FileIO", u"<IPermission class=\"x\"/>"}};
  s.SignAssembly = 1;
  s.StrongnameKeyfile = u"C:\\p\\shop\\key.snk";
  s.KeyContainerName = u"kc";
  s.ExecutionLevel = u"requireAdministrator";
  s.UIAccess = 1;
  s.CreateManifest = 2;
  return s;
}

TEST_F(SettingsXml, FullFormReadsBackToTheSameSettings) {
  WinFrmProjectSettings s = busy(env);
  std::u16string text = WriteSettingsXml(true, s, u"shop", env);
  // Reading into default settings makes a value that the reader misses reappear as its default in
  // the second text. A field that the writer leaves out would be absent from both texts and pass
  // that comparison, which is why some fields are also checked directly.
  WinFrmProjectSettings read = fresh();
  ASSERT_TRUE(ReadSettingsXml(text, read, env));
  EXPECT_EQ(lf(text), lf(WriteSettingsXml(true, read, u"shop", env)));
  EXPECT_EQ("pw", Narrow(read.PublishFtpSite.Password));
  // The angle brackets make this a search for an element whose whole text is the password, so the
  // letters "pw" inside some other text do not matter.
  EXPECT_EQ(std::string::npos, lf(text).find(">pw<")) << "the stored password is encrypted";
  EXPECT_EQ("line one\r\nline two\ttab", Narrow(read.Description));
  EXPECT_EQ(4294967295u, read.ProductVersion.Revision);
  EXPECT_EQ(2u, read.ResourceFiles.size());
}

TEST_F(SettingsXml, PublishFormLeavesOutWhatOnlyTheIdeNeeds) {
  WinFrmProjectSettings s = busy(env);
  // Of the two libraries only shop.zvl gets a compiled counterpart, D:\out\shop.zvd. The other,
  // base.zvl, has none there, so one document shows both outcomes.
  env.Files[u"D:\\out\\shop.zvd"] = "";
  // The list mixes CR LF, an empty line, a bare LF and a last line without an end. Each name is
  // expected with the output folder in front, and the empty line must not produce an entry.
  env.Files[u"C:\\p\\shop\\shop_oledllname.txt"] = "ole1.dll\r\n\r\nole2.dll\n" + std::string(1030, 'x');
  std::string text = lf(WriteSettingsXml(false, s, u"shop", env));
  // The search covers the whole text, so these words may appear neither as element names nor
  // inside a value; a new publish element whose name contains one of them would fail here.
  for (const char* absent : {"ProductVersionString", "FileVersionString", "DebugBuild", "EnableDebugSymbol",
                             "FullBuild", "LastPublishedVersion", "CertificateFileName", "SignManifests",
                             "bPasswordEncryped", "CreateManifest", "UIAccess", "ExecutionLevel",
                             "PostBuildCmdLines", "PostBuildRCmdLines", "<Sign>", "IssueBy"})
    EXPECT_EQ(std::string::npos, text.find(absent)) << absent;
  for (const char* present : {"<Password>pw</Password>", "<Certificate>AB</Certificate>",
                              "<ValidPublishLocation>ftp://h/d</ValidPublishLocation>",
                              "<InstallLink>\\\\srv\\i</InstallLink>", "<string>ref.dll</string>",
                              "<string>D:\\out\\shop.zvd</string>", "<string>D:\\out\\ole1.dll</string>",
                              "<string>D:\\out\\ole2.dll</string>", "<string>w.dll</string>"})
    EXPECT_NE(std::string::npos, text.find(present)) << present;
  // Both assemblies have an entry in env.Files, so a missing file is not what keeps this one out.
  // The one in the project folder is listed by its bare name, ref.dll.
  EXPECT_EQ(std::string::npos, text.find("System.Data")) << "assemblies not deployed are left out";
  EXPECT_EQ(std::string::npos, text.find("base.zvd")) << "a library without its compiled form is left out";
  // The 1030-character line comes as two pieces of at most 1022 bytes.
  EXPECT_NE(std::string::npos, text.find("D:\\out\\" + std::string(1022, 'x') + "<"));
  // The remaining 1030 - 1022 = 8 characters form an entry of their own. The backslash and the "<"
  // fix both ends of the piece, so the long one cannot match by accident.
  EXPECT_NE(std::string::npos, text.find("D:\\out\\xxxxxxxx<"));
}

// The build lists OLE wrappers whose names the ANSI code page lacks in UTF-8 after a byte-order
// mark; a list without one is ANSI.
TEST_F(SettingsXml, OleListInUtf8AfterAByteOrderMark) {
  WinFrmProjectSettings s = busy(env);
  // The six bytes after the mark are the UTF-8 form of U+041F, U+0440 and U+043E. Read byte by
  // byte in a single-byte code page they would give six characters instead of three, and a mark
  // that was not skipped would end up in the first name.
  env.Files[u"C:\\p\\shop\\shop_oledllname.txt"] = "\xEF\xBB\xBF\xD0\x9F\xD1\x80\xD0\xBE.Ole.dll\r\nole2.dll\r\n";
  // The text stays in UTF-16 for the searches because lf() would cut the Cyrillic letters to their
  // low bytes.
  const std::u16string text = WriteSettingsXml(false, s, u"shop", env);
  EXPECT_NE(std::u16string::npos, text.find(u"<string>D:\\out\\\u041f\u0440\u043e.Ole.dll</string>")) << lf(text);
  EXPECT_NE(std::u16string::npos, text.find(u"<string>D:\\out\\ole2.dll</string>")) << lf(text);
}

TEST_F(SettingsXml, PasswordWithoutCipherIsNotStored) {
  WinFrmProjectSettings s = busy(env);
  // With encryption failing, the save itself still goes through: the password element is written
  // empty and the flag says false, so the clear text does not reach the full form. The password
  // has to be entered again after such a save.
  env.CipherWorks = false;
  std::string text = lf(WriteSettingsXml(true, s, u"shop", env));
  EXPECT_NE(std::string::npos, text.find("<bPasswordEncryped>false</bPasswordEncryped>"));
  EXPECT_NE(std::string::npos, text.find("<Password/>"));
}

TEST_F(SettingsXml, CipherTextThatCannotBeDecryptedIsKeptAsideAndWrittenBack) {
  // The test cipher's text for "pw" is "sealed:wp", as the last check of this test confirms by
  // decrypting it.
  const std::u16string stored =
      u"<PublishProperty><Publish><PublishFtpSite><bPasswordEncryped>true</bPasswordEncryped>"
      u"<Password>sealed:wp</Password></PublishFtpSite></Publish></PublishProperty>";
  // The cipher stays off for both the read and the following write, so the "sealed:wp" in the
  // output can only be the stored text carried along, not a new encryption. Opening and saving a
  // project where decryption fails thus keeps its password for a place where it works.
  env.CipherWorks = false;
  WinFrmProjectSettings s = fresh();
  ASSERT_TRUE(ReadSettingsXml(stored, s, env));
  EXPECT_EQ("", Narrow(s.PublishFtpSite.Password)) << "cipher text never becomes the password";
  std::string text = lf(WriteSettingsXml(true, s, u"shop", env));
  EXPECT_NE(std::string::npos, text.find("<bPasswordEncryped>true</bPasswordEncryped>"));
  EXPECT_NE(std::string::npos, text.find("<Password>sealed:wp</Password>"));
  // The same stored text now decrypts, which shows that the empty password above came from the
  // failing cipher and not from the document.
  env.CipherWorks = true;
  WinFrmProjectSettings again = fresh();
  ASSERT_TRUE(ReadSettingsXml(stored, again, env));
  EXPECT_EQ("pw", Narrow(again.PublishFtpSite.Password));
}

TEST_F(SettingsXml, ReaderIsTolerant) {
  // Each row reads one small document and compares one field as text. Numbers take the leading
  // part: "  -7z" gives -7 and "x1" gives 0. Some expected texts join several values: "1c1" means
  // one resource left, named c, with Recursive 1, and "3y" means three prerequisites, the unknown
  // <Other/> child included, with y in the third place.
  struct Case {
    const char* name;
    const char16_t* xml;
    std::function<std::string(const WinFrmProjectSettings&)> field;
    const char* expected;
  } cases[] = {
      {"section name in lower case", u"<PublishProperty><general><ProductName>P</ProductName></general></PublishProperty>",
       [](auto& s) { return Narrow(s.ProductName); }, "P"},
      {"element name in capitals", u"<PublishProperty><General><OUTPUTPATH>out</OUTPUTPATH></General></PublishProperty>",
       [](auto& s) { return Narrow(s.OutputPath); }, "C:\\p\\shop\\out"},
      {"another root", u"<Other><General><ProductName>P</ProductName></General></Other>",
       [](auto& s) { return Narrow(s.ProductName); }, "P"},
      {"stored folder ignored", u"<a><General><ZVTargetFolder>D:\\old</ZVTargetFolder></General></a>",
       [](auto& s) { return Narrow(s.ZVTargetFolder); }, "C:\\p\\shop"},
      {"missing section keeps default", u"<a/>", [](auto& s) { return Narrow(s.PublishPageName); }, "publish.htm"},
      {"TRUE in capitals", u"<a><General><DebugBuild>TRUE</DebugBuild></General></a>",
       [](auto& s) { return std::to_string(s.DebugBuild); }, "1"},
      {"yes is false", u"<a><General><DebugBuild>yes</DebugBuild></General></a>",
       [](auto& s) { return std::to_string(s.DebugBuild); }, "0"},
      {"bad number reads 0", u"<a><Update><UpdateMode>x1</UpdateMode></Update></a>",
       [](auto& s) { return std::to_string(s.UpdateMode); }, "0"},
      {"number with blanks and sign", u"<a><Update><UpdateMode>  -7z</UpdateMode></Update></a>",
       [](auto& s) { return std::to_string(s.UpdateMode); }, "-7"},
      {"security type 7 is full trust", u"<a><Security><SecurityTypeID>7</SecurityTypeID></Security></a>",
       [](auto& s) { return std::to_string(s.SecurityTypeID); }, "0"},
      {"missing version part kept",
       u"<a><General><ProductVersion><Major>5</Major><Extra>9</Extra></ProductVersion></General></a>",
       [](auto& s) { return Narrow(FormatVersion(s.ProductVersion)); }, "5.0.0.1"},
      {"later element wins", u"<a><General><ProductName>1</ProductName><productname>2</productname></General></a>",
       [](auto& s) { return Narrow(s.ProductName); }, "2"},
      {"empty stored path", u"<a><Notify><IconFileName/></Notify></a>",
       [](auto& s) { return Narrow(s.IconFileName); }, ""},
      {"resource status 2 and extra child dropped",
       u"<a><ResourceFiles><PublishFileType><FileName>a</FileName><Status>2</Status></PublishFileType>"
       u"<PublishFileType><FileName>b</FileName><Extra/></PublishFileType>"
       u"<PublishFileType><FileName>c</FileName><Recursive>true</Recursive></PublishFileType></ResourceFiles></a>",
       [](auto& s) { return std::to_string(s.ResourceFiles.size()) + Narrow(s.ResourceFiles[0].FileName) +
                            std::to_string(s.ResourceFiles[0].Recursive); }, "1c1"},
      {"resource rows of only blanks and tabs dropped",
       u"<a><ResourceFiles><PublishFileType><FileName>\t</FileName></PublishFileType>"
       u"<PublishFileType><FileName> \t </FileName></PublishFileType><PublishFileType><FileName> </FileName>"
       u"</PublishFileType><PublishFileType><FileName>a b.txt</FileName></PublishFileType></ResourceFiles></a>",
       [](auto& s) { return std::to_string(s.ResourceFiles.size()) + Narrow(s.ResourceFiles[0].FileName); }, "1a b.txt"},
      {"prerequisites count every child",
       u"<a><Prerequisites><PrerequisiteType><Description>x</Description></PrerequisiteType><Other/>"
       u"<PrerequisiteType><Description>y</Description></PrerequisiteType></Prerequisites></a>",
       [](auto& s) { return std::to_string(s.Prerequisites.size()) + Narrow(s.Prerequisites[1].Description) +
                            Narrow(s.Prerequisites[2].Description); }, "3y"},
      {"deleted assembly dropped",
       u"<a><ReferenceAssemblyFiles><string>gone.dll</string><string>here.dll</string></ReferenceAssemblyFiles></a>",
       [](auto& s) { return std::to_string(s.ReferenceAssemblyFiles.size()) + Narrow(s.ReferenceAssemblyFiles[0]); },
       "1C:\\p\\shop\\here.dll"},
      {"publish-form certificate text changes nothing",
       u"<a><Publish><Certificate>AB</Certificate></Publish></a>", [](auto& s) { return Narrow(s.Certificate.HashCode); },
       ""},
      {"section twice: the later list", u"<a><PostBuildCmdLines><cmdline>1</cmdline></PostBuildCmdLines>"
                                        u"<PostBuildCmdLines><cmdline>2</cmdline></PostBuildCmdLines></a>",
       [](auto& s) { return Narrow(s.PostBuildCmdLines.at(0)); }, "2"},
      {"empty list section keeps the list", u"<a><PostBuildCmdLines><cmdline>1</cmdline></PostBuildCmdLines>"
                                            u"<PostBuildCmdLines/></a>",
       [](auto& s) { return Narrow(s.PostBuildCmdLines.at(0)); }, "1"},
  };
  // Only here.dll exists, so gone.dll is the one that is dropped. The key is the full path because
  // the reader resolves the stored bare name against the project folder before the file is looked
  // up.
  env.Files[u"C:\\p\\shop\\here.dll"] = "";
  for (const Case& c : cases) {
    // New settings for each row keep values of earlier rows out, which matters most for rows that
    // expect a default to remain.
    WinFrmProjectSettings s = fresh();
    ASSERT_TRUE(ReadSettingsXml(c.xml, s, env)) << c.name;
    EXPECT_EQ(c.expected, c.field(s)) << c.name;
  }
}

TEST_F(SettingsXml, TextThatIsNotXmlChangesNothing) {
  // The last text is well-formed XML, yet it is refused for its document type declaration.
  for (const char16_t* text : {u"", u"not xml", u"<a><b></a>", u"<!DOCTYPE a><a/>"}) {
    WinFrmProjectSettings s = fresh();
    EXPECT_FALSE(ReadSettingsXml(text, s, env)) << Narrow(text);
    // One default stands for the whole object here: the project folder followed by the project
    // name and "_WinformOutput".
    EXPECT_EQ("C:\\p\\shop\\shop_WinformOutput", Narrow(s.OutputPath));
  }
}

}  // namespace
