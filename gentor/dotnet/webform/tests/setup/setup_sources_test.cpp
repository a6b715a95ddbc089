// The setup package's WiX sources filled from the product's template and from the fragment heat
// writes, then built into an MSI by Debian's wixl and listed by msiextract: the application's
// files are in the package.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "record/RecordXml.h"
#include "server/ServerScripts.h"
#include "setup/SetupSources.h"
#include "setup/SetupStagingBatch.h"
#include "build/TranslateBatch.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Read in binary, so line ends and a byte-order mark reach the code under test unchanged. An empty
// or missing fixture marks the test as failed, but the test goes on with an empty text.
std::string fixture(const char* name) {
  std::ifstream file(std::string(ZV_TEST_SOURCE_DIR) + "/tests/setup/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

// GUIDs that tell their order: 00000000-0000-0000-0000-00000000000n.
GuidSource countingGuids() {
  // The counter is held by a shared pointer, so copies of the returned source go on with one
  // sequence, while each call of countingGuids starts again at 1. The text has 24 fixed characters
  // and 12 digits, 36 in all, which fits the buffer with its final zero.
  auto n = std::make_shared<int>(0);
  return [n] {
    char text[40];
    std::snprintf(text, sizeof(text), "00000000-0000-0000-0000-%012d", ++*n);
    return std::string(text);
  };
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST(SetupSources, FillsPlaceholders) {
  const std::string product = FillProductList(fixture("productlist.wxs"), "_setup_", countingGuids());
  EXPECT_EQ(0u, product.find("<?xml")) << "the byte-order mark is dropped";
  EXPECT_EQ(0u, count(product, "PUT-GUID-HERE"));
  // The third number appears, so the source was asked at least three times: the placeholders do
  // not share one GUID.
  EXPECT_NE(std::string::npos, product.find("Guid=\"00000000-0000-0000-0000-000000000003\""));
  EXPECT_NE(std::string::npos, product.find("<DirectoryRef Id=\"INSTALLDIR\">"));
  EXPECT_NE(std::string::npos, product.find("Source=\"_setup_\\shop\\bin\\shop.dll\""));
  EXPECT_EQ(0u, count(product, "SourceDir"));

  EXPECT_EQ("<a>INSTALLDIR TARGETDIR</a>", FillProductList("<a>TARGETDIR TARGETDIR</a>", "_setup_", countingGuids()))
      << "only the first TARGETDIR";
  // The names stand directly against "x" and "-y" here, so the replacement works on plain text and
  // does not look for word borders.
  EXPECT_EQ("<a>x_setup_ _setup_-y</a>", FillProductList("junk<a>xSourceDir SourceDir-y</a>", "_setup_", countingGuids()))
      << "every SourceDir, and nothing before the first tag";

  const std::string setup = FillSetupSource(fixture("web_sourcefile.wxs"), "shop-1", countingGuids());
  EXPECT_NE(std::string::npos, setup.find("Name=\"shop-1\" Language=\"1033\" Version=\"1.0.0\""));
  EXPECT_NE(std::string::npos, setup.find("Manufacturer=\"Quentor, Inc.\""));
  EXPECT_NE(std::string::npos, setup.find("<Directory Id=\"INSTALLDIR\" Name=\"shop-1\" />"));
  EXPECT_EQ(0u, count(setup, "$")) << "every placeholder filled";
  // The order of the calls is fixed too: the first GUID goes to this Id and the second to
  // UpgradeCode.
  EXPECT_NE(std::string::npos, setup.find("Id=\"00000000-0000-0000-0000-000000000001\""));
  EXPECT_NE(std::string::npos, setup.find("UpgradeCode=\"00000000-0000-0000-0000-000000000002\""));
  // A template without any tag gives an empty text, not the input back.
  EXPECT_EQ("", FillSetupSource("no tag", "shop", countingGuids()));
}

TEST(SetupSources, CompileBatch) {
  const std::vector<std::u16string> lines = WixCompileBatchLines(u"shop");
  // This has to be an ASSERT, since a shorter list would make lines[8] below read past its end.
  ASSERT_EQ(12u, lines.size());
  EXPECT_EQ(u"\"%ZVNET_HOME%\\bin\\light\" wixui_installdir.wixobj sourcefile.wixobj productlist.wixobj "
            u"-ext WixUIExtension -ext WixIIsExtension -loc \"%ZVNET_HOME%\\bin\\wixui_en-us.wxl\"  -out \"shop.msi\"",
            lines[8]);
  EXPECT_EQ(u"exit %ZVFAIL%", lines.back()) << "the batch ends with the tools' failure";
  // An empty list is how a refused name is reported, so a caller has to look for it before writing
  // a batch.
  EXPECT_TRUE(WixCompileBatchLines(u"a&b").empty());
}

TEST(SetupStagingBatch, CompletesAndGathersTheApplication) {
  SetupStagingInput in;
  in.ApplicationName = u"shop";
  in.InitialCurrentDirectory = u"C:\\zv\\run";
  // The percent sign and the space are there on purpose: in a batch, cmd takes a single percent
  // sign as the start of a variable or argument, and a space splits an unquoted path.
  in.RegistryFilePath = u"C:\\zv\\reg 100%\\Registry.xml";
  in.Resources = {{u"C:\\zv\\images\\", u"C:\\zv\\images", true},
                  {u"C:\\zv\\images\\", u"D:\\img", false},
                  {u"C:\\zv\\logo.png", u"C:\\zv", true}};
  in.AssemblyFiles = {u"C:\\zv\\bin\\"};
  in.Win32DllFiles = {u"C:\\zv\\native.dll"};
  // Outside quotes cmd would end the command at the ampersand and run the rest as another one.
  in.JavaScriptFiles = {u"C:\\js\\a&b.js"};
  in.ZvdFiles = {u"C:\\p\\_build\\zvd\\shop.zvd"};
  std::ifstream file(std::string(ZV_TEST_SOURCE_DIR) + "/tests/golden/mymkmsi.bat", std::ios::binary);
  std::stringstream golden;
  golden << file.rdbuf();
  // The batch is compared byte for byte with the golden file, so line ends and the order of the
  // steps count as well.
  EXPECT_EQ(golden.str(), RecordUtf8(BatchText(SetupStagingBatchLines(in))));

  SetupStagingInput bad = in;
  bad.JavaScriptFiles = {u"C:\\js\\a\"b.js"};
  EXPECT_TRUE(SetupStagingBatchLines(bad).empty()) << "a double quote fails the package";
  // Starting again from the good input removes the double quote; otherwise the next check would
  // pass because of it and prove nothing about the line break.
  bad = in;
  bad.InitialCurrentDirectory = u"C:\\a\r\nb";
  EXPECT_TRUE(SetupStagingBatchLines(bad).empty()) << "a line break fails the package";
}

TEST(ServerScripts, PermissionBatchGrantsModifyToThePool) {
  // Each folder gets the same five lines. "if errorlevel 1" is true for 1 and above, so a negative
  // exit code needs the second test, "if not errorlevel 0". The last line deletes the batch and
  // exits inside one pair of parentheses, because cmd reads a batch as it goes and could not read
  // a further line from a deleted file. The percent sign of the pool's name is doubled to stay a
  // plain character.
  const std::vector<std::u16string> expected = {
      u"set ZVFAIL=0",
      u"if not exist \"C:\\inetpub\\wwwroot\\shop\\temp\" mkdir \"C:\\inetpub\\wwwroot\\shop\\temp\"",
      u"icacls \"C:\\inetpub\\wwwroot\\shop\\temp\" /grant \"IIS AppPool\\Pool 100%%:(OI)(CI)M\" /T /C",
      u"if errorlevel 1 set ZVFAIL=1",
      u"if not errorlevel 0 set ZVFAIL=1",
      u"if not exist \"C:\\inetpub\\wwwroot\\shop_root\" mkdir \"C:\\inetpub\\wwwroot\\shop_root\"",
      u"icacls \"C:\\inetpub\\wwwroot\\shop_root\" /grant \"IIS AppPool\\Pool 100%%:(OI)(CI)M\" /T /C",
      u"if errorlevel 1 set ZVFAIL=1",
      u"if not errorlevel 0 set ZVFAIL=1",
      u"(del \"%~f0\" & exit /b %ZVFAIL%)",
  };
  EXPECT_EQ(expected, PermissionBatchLines(u"C:\\inetpub\\wwwroot\\shop", PoolIdentity(7, u"Pool 100%")));
  // For version 6 the result is a fixed group, and the pool's name plays no part.
  EXPECT_EQ(u"IIS_WPG", PoolIdentity(6, u"ignored"));
  EXPECT_TRUE(PermissionBatchLines(u"C:\\w", PoolIdentity(7, u"a\"b")).empty()) << "a pool name from the server";
  EXPECT_TRUE(PermissionBatchLines(u"C:\\w\r\n", u"IIS_WPG").empty());
}

TEST(ServerScripts, VbsLiterals) {
  EXPECT_EQ(u"\"Default Web Site\"", VbsLiteral(u"Default Web Site"));
  EXPECT_EQ(u"\"say \"\"hi\"\"\"", VbsLiteral(u"say \"hi\""));
  // A VBScript literal cannot run over a line end, so the result is wholly empty, without even the
  // quotes that a literal for an empty text would have.
  EXPECT_EQ(u"", VbsLiteral(u"a\nb"));
  EXPECT_EQ(13u, RemoteRunScriptLines().size());
}

#ifndef _WIN32
TEST(SetupSources, WixlBuildsThePackage) {
  if (std::system("command -v wixl >/dev/null && command -v msiextract >/dev/null") != 0)
    GTEST_SKIP() << "wixl and msitools are not installed";
  // The process number keeps runs at the same time apart; the folder is still emptied first, as a
  // number can come round again.
  const fs::path build = fs::temp_directory_path() / ("zv-setup-" + std::to_string(::getpid()));
  fs::remove_all(build);
  fs::create_directories(build / "_setup_" / "shop" / "bin");
  for (const char* file : {"shop/default.aspx", "shop/web.config", "shop/bin/shop.dll"})
    std::ofstream(build / "_setup_" / file) << "content of " << file << "\n";
  // heat's fragment names files with backslashes; wixl on this system reads them with slashes.
  std::string product = FillProductList(fixture("productlist.wxs"), "_setup_", countingGuids());
  // Done after the filling, so the slashes also reach the paths that FillProductList made from
  // "_setup_".
  for (char& c : product)
    if (c == '\\')
      c = '/';
  std::ofstream(build / "productlist.wxs", std::ios::binary) << product;
  std::ofstream(build / "sourcefile.wxs", std::ios::binary)
      << FillSetupSource(fixture("web_sourcefile.wxs"), "shop", countingGuids());
  // The Source paths begin with the relative "_setup_", so both tools have to run from the build
  // folder.
  const std::string cd = "cd '" + build.string() + "' && ";
  ASSERT_EQ(0, std::system((cd + "wixl -o shop.msi sourcefile.wxs productlist.wxs").c_str()));
  ASSERT_EQ(0, std::system((cd + "msiextract -C out shop.msi > listed.txt").c_str()));
  std::ifstream listed(build / "listed.txt");
  std::set<std::string> files;
  // Only the file names are kept, so the test shows which files the package holds, not the folders
  // they are unpacked into.
  for (std::string line; std::getline(listed, line);)
    files.insert(fs::path(line).filename().string());
  EXPECT_EQ((std::set<std::string>{"default.aspx", "web.config", "shop.dll"}), files);
  // A failed ASSERT above returns before this line and leaves the folder, with the sources and any
  // package, to be looked at.
  fs::remove_all(build);
}
#endif

}  // namespace
