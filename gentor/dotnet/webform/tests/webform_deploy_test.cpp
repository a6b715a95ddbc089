// A Web Forms deployment end to end: aspxtarget.dll driven through the stand-in IDE as the IDE
// drives it, its batches run by Wine's cmd.exe against the stand-in tools (translator, C#
// compiler, data-control checker, appcmd, icacls, the WiX tools) and the stand-in IIS that
// genshared answers for from the environment (ZV_IIS_*).
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CancelDuringDeploy.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeTarget.h"
#include "IdeTargetService.h"
#include "MessageBoxAnswers.h"
#include "MessageItems.h"
#include "Processes.h"
#include "record/RecordXml.h"
#include "server/ServerScripts.h"
#include "build/TranslateBatch.h"
#include "WebFormModule.h"
#include "TestFiles.h"
#include "zv/utf8.h"
#include "zv/wtext.h"

namespace {

// ctest runs this program several times at the same time: the parts of the local deployments
// and, with a server share named, the remote ones. Each run has a folder of its own, or one would
// empty the other's. A caller that names the folder (ZV_TEST_ROOT, as the demonstration does) gets
// it kept afterwards, to show what the deployment left.
const wchar_t kKeptRootVariable[] = L"ZV_TEST_ROOT";

std::u16string testRoot() {
  wchar_t chosen[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(kKeptRootVariable, chosen, MAX_PATH);
  if (length > 0 && length < MAX_PATH)
    return zv::u16string(std::wstring(chosen)) + u"\\";
  const std::u16string kind =
      GetEnvironmentVariableW(L"ZV_TEST_SERVER_SHARE", nullptr, 0) ? u"webdeploy_remote" : u"webdeploy";
  return u"C:\\zvtests\\" + kind + zv::u16string(std::to_wstring(GetCurrentProcessId())) + u"\\";
}

const std::u16string kRoot = testRoot();
const std::u16string kProject = kRoot + u"proj\\";
const std::u16string kBuild = kProject + u"_build";
const std::u16string kHome = kRoot + u"zvnet";
const std::u16string kWebRoot = kRoot + u"wwwroot";
const std::u16string kToolLog = kRoot + u"tools.log";
const std::u16string kAppCmdState = kRoot + u"appcmd.state";
const std::u16string kSetupFile = kRoot + u"out\\shop.msi";

void setEnvironment(const wchar_t* name, const std::u16string& value) {
  SetEnvironmentVariableW(name, value.empty() ? nullptr : zv::wide(value.c_str()));
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool anyLine(const std::vector<std::u16string>& lines, const std::u16string& part) {
  for (const std::u16string& line : lines)
    if (line.find(part) != std::u16string::npos)
      return true;
  return false;
}

// The lines for a failure's message, one a line.
std::string joined(const std::vector<std::u16string>& lines) {
  std::string text;
  for (const std::u16string& line : lines)
    text += zv::Utf8FromWide(line) + "\n";
  return text;
}

class WebformDeployTest : public WebFormModuleTest {
protected:
  // The errors the run left for the IDE's message list, "E>" before each (a deployment's
  // errors go there, not to its output lines).
  std::vector<std::u16string> errors() const {
    return GeneratorMessageItems(generator_);
  }

  // The product's .NET tool folder: the stand-in tools and the setup's templates.
  static void SetUpTestSuite() {
    makeFolder(kHome + u"\\bin\\");
    makeFolder(kHome + u"\\zvmsi\\Bitmaps\\");
    makeFolder(kRoot + u"out\\");
    for (const wchar_t* tool : {L"zv2cs.exe", L"csc.exe", L"ltcspy.exe", L"appcmd.exe", L"aspnet_regiis.exe",
                                L"heat.exe", L"candle.exe", L"light.exe", L"icacls.exe"})
      CopyFileW(zvide::BesideProgram(tool).c_str(), (zv::wstring(kHome) + L"\\bin\\" + tool).c_str(), FALSE);
    // This program's source folder is the tests folder itself.
    const std::string source = std::string(ZV_TEST_SOURCE_DIR) + "/setup/web_sourcefile.wxs";
    const std::string setupSource = readFile(std::u16string(source.begin(), source.end()));
    ASSERT_NE(std::string::npos, setupSource.find("<Wix")) << source;
    writeFile(kHome + u"\\bin\\web_sourcefile.wxs", setupSource);
    writeFile(kHome + u"\\bin\\wixui_installdir.wxs", "<?xml version=\"1.0\"?>\r\n<Wix />\r\n");
    writeFile(kHome + u"\\bin\\wixui_en-us.wxl", "<?xml version=\"1.0\"?>\r\n<WixLocalization />\r\n");
    writeFile(kHome + u"\\bin\\License.rtf", "{\\rtf1 License}");
    writeFile(kHome + u"\\bin\\MsiCA.dll", "MZ");
    writeFile(kHome + u"\\zvmsi\\Bitmaps\\banner.bmp", "BM");
    WebFormModuleTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    WebFormModuleTest::TearDownTestSuite();
    if (!GetEnvironmentVariableW(kKeptRootVariable, nullptr, 0))
      removeTree(kRoot.substr(0, kRoot.size() - 1));
  }

  void SetUp() override {
    ASSERT_TRUE(module_->Loaded());
    // Every run starts from nothing deployed.
    for (const std::u16string& folder : {project_ + u"_build", webRoot_})
      removeTree(folder);
    makeFolder(project_);
    makeFolder(webRoot_ + u"\\");
    DeleteFileW(zv::wide(kToolLog.c_str()));
    DeleteFileW(zv::wide(kAppCmdState.c_str()));
    DeleteFileW(zv::wide(kSetupFile.c_str()));
    writeFile(project_ + u"menu.js", "var menu;");
    writeFile(project_ + u"grid.js", "var grid;");

    wchar_t path[8192] = {};
    GetEnvironmentVariableW(L"PATH", path, 8192);
    if (path_.empty())
      path_ = path;
    setEnvironment(L"PATH", kHome + u"\\bin;" + zv::u16string(path_));
    setEnvironment(L"ZVNET_HOME", kHome);
    setEnvironment(L"NET_FRAMEWORK_ZV170", kHome + u"\\bin");
    setEnvironment(L"ZV_TOOL_LOG", kToolLog);
    setEnvironment(L"ZV_APPCMD_STATE", kAppCmdState);
    setEnvironment(L"ZV_IIS_VERSION", u"7");
    setEnvironment(L"ZV_IIS_TOOLS", kHome + u"\\bin");
    setEnvironment(L"ZV_IIS_SITES", u"Default Web Site|80|" + webRoot_);

    zvide::IdeSetup setup;
    setup.TargetFolder = project_;
    setup.LibraryList = project_ + u"shop.zvl";
    zvide::PrepareSession(setup);
    attachGenerator(project_, project_ + u"shop.zvl;;", targetName_ + u".zvt");
    setLine(stream_, u"VirtualDirectoryName", u"shop");
    setLine(stream_, u"ServerName", u"localhost");
    setLine(stream_, u"JavaScriptFiles", u"2\r\nmenu.js\r\ngrid.js");
    setLine(stream_, u"ZVTempDir", u"C:\\t\u00e9mp");
    load(stream_);
  }

  void TearDown() override {
    for (const wchar_t* name : {L"ZV_TOOL_FAIL_ZV2CS", L"ZV_TOOL_FAIL_CSC", L"ZV_TOOL_FAIL_LIGHT", L"ZV_TOOL_FAIL_APPCMD",
                                L"ZV_TOOL_SLOW_ZV2CS", L"ZV_TOOL_SLOW_APPCMD", L"ZV_TOOL_SLOW_HEAT", L"ZV_IIS_VERSION",
                                L"ZV_IIS_SITES", L"ZV_IIS_TOOLS"})
      SetEnvironmentVariableW(name, nullptr);
    setEnvironment(L"PATH", zv::u16string(path_));
    if (generator_) {
      generator_->SetSite(nullptr);
      generator_->Release();
    }
    site_->Release();
    target_->Release();
  }

  static void removeTree(const std::u16string& folder) {
    std::wstring from = zv::wstring(folder) + L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
  }

  std::u16string save() { return saveSettings(generator_); }
  void load(const std::u16string& text) { loadSettings(generator_, text); }
  void reload(const std::u16string& key, const std::u16string& value) {
    setLine(stream_, key, value);
    load(stream_);
  }

  std::string deployLog() const { return readFile(project_ + u"_build\\DeployLog.txt"); }
  std::string toolLog() const { return readFile(kToolLog); }
  bool recorded() const { return fileExists(project_ + u"_build\\Deploy\\shop.xml"); }

  static std::wstring path_;
  // The project's folder (ending with a backslash) and the server's web root of the run.
  std::u16string project_ = kProject;
  std::u16string webRoot_ = kWebRoot;
  std::u16string targetName_ = u"shop";  // the target's name in the IDE
};

std::wstring WebformDeployTest::path_;

TEST_F(WebformDeployTest, LocalServerDeploymentFillsTheWebRoot) {
  ASSERT_EQ(ZV_OK, generator_->Deploy());
  const std::vector<std::u16string>& lines = site_->Lines();
  for (const char16_t* stage : {u"Checking IIS server...", u"Generating .NET assembly file...", u"Copying to IIS server..."})
    EXPECT_TRUE(anyLine(lines, stage)) << zv::wstring(stage).size();
  EXPECT_EQ(u"Deployment succeeded.", lines.back());

  EXPECT_TRUE(fileExists(kWebRoot + u"\\shop\\bin\\shop.dll"));
  EXPECT_TRUE(fileExists(kWebRoot + u"\\shop_root\\file\\common"));
  EXPECT_TRUE(fileExists(kWebRoot + u"\\shop\\menu.js"));
  const std::string log = deployLog();
  EXPECT_TRUE(contains(log, "ltcspy succeeded.")) << log;
  EXPECT_TRUE(contains(log, "Generating Zolvar .NET assemblies succeeded.")) << log;
  EXPECT_EQ(log.size() - 45, log.rfind("Deploying Zolvar .NET assemblies succeeded.\r\n")) << log;

  const std::string tools = toolLog();
  EXPECT_TRUE(contains(tools, "appcmd add apppool /name:\"ZVDotnet4AppPool\"")) << tools;
  EXPECT_TRUE(contains(tools, "add app /site.name:\"Default Web Site\" /path:\"/shop\"")) << tools;
  EXPECT_TRUE(contains(tools, "icacls")) << tools;

  // The configuration and the page as the translator wrote them, rewritten.
  const std::string config = readFile(kWebRoot + u"\\shop\\web.config");
  EXPECT_TRUE(contains(config, "<add key=\"ZVTempDir\" value=\"C:\\t\xc3\xa9mp\" />")) << config;
  EXPECT_TRUE(contains(config, "debug=\"true\"")) << config;
  const std::string page = readFile(kWebRoot + u"\\shop\\default.aspx");
  EXPECT_TRUE(contains(page, "src=\"menu.js\"")) << page;
  EXPECT_TRUE(contains(page, "src=\"grid.js\"")) << page;

  // The record, the version file, and no generated batch or script left behind.
  EXPECT_TRUE(recorded());
  EXPECT_TRUE(fileExists(kBuild + u"\\Deploy\\zvversion_debug.txt"));
  EXPECT_EQ(0, filesMatching(kBuild + u"\\*.bat"));
  EXPECT_EQ(0, filesMatching(kBuild + u"\\*.vbs"));
  EXPECT_FALSE(fileExists(kBuild + u"\\shop")) << "the staging folder moved to the server";

  // A second deployment builds incrementally from the saved state.
  ASSERT_EQ(ZV_OK, generator_->Deploy());
  const std::string again = deployLog();
  EXPECT_TRUE(contains(again, "Copying files from Debug to shop\\Debug succeeded.")) << again;
  EXPECT_TRUE(contains(again, "Copying files from _inc_src to shop succeeded.")) << again;
  const std::string tools2 = toolLog();
  EXPECT_EQ(tools2.find("add apppool"), tools2.rfind("add apppool")) << "an existing pool is not added again";
}

TEST_F(WebformDeployTest, ReleaseBuildWritesDebugFalse) {
  reload(u"DebugBuild", u"0");
  ASSERT_EQ(ZV_OK, generator_->Deploy());
  EXPECT_TRUE(contains(readFile(kWebRoot + u"\\shop\\web.config"), "debug=\"false\""));
  EXPECT_TRUE(fileExists(kBuild + u"\\Deploy\\zvversion_release.txt"));
  EXPECT_FALSE(fileExists(kBuild + u"\\_inc_src")) << "a release build keeps no sources";
}

TEST_F(WebformDeployTest, ToolFailuresFailTheRun) {
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_ZV2CS", L"1");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyLine(errors(), u"E>The translation of the application to C# failed")) << joined(errors());
  EXPECT_TRUE(anyLine(errors(), u"zv2cs: translation failed")) << "in the translator's own words" << joined(errors());
  EXPECT_FALSE(recorded());
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_ZV2CS", nullptr);

  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", L"1");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyLine(errors(), u"error CS")) << "the compiler's errors become messages";
  // Each keeps the compiler's own "<file>(<line>,<column>)", by which the IDE finds the source. The
  // generator writes no linked output lines: a deployment's errors go to its message list.
  EXPECT_TRUE(anyLine(errors(), u".cs(12,5): error CS0103: ")) << "with their place in the source" << joined(errors());
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", nullptr);

  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_APPCMD", L"5");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(contains(deployLog(), "Error: Deploying Zolvar .NET assemblies failed.")) << deployLog();
  EXPECT_FALSE(recorded());
}

TEST_F(WebformDeployTest, ServerCheckFailures) {
  SetEnvironmentVariableW(L"ZV_IIS_VERSION", nullptr);  // no IIS
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyLine(errors(), u"3. IIS is not installed on the server.")) << joined(errors());
  EXPECT_FALSE(fileExists(kBuild + u"\\DeployLog.txt") && contains(deployLog(), "ltcspy")) << "nothing is built";

  setEnvironment(L"ZV_IIS_VERSION", u"7");
  reload(u"ServerName", u"localhost:8080");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyLine(errors(), u"E>IIS is not accessible. Please check server address and port number."))
      << joined(errors());
}

// IIS 6: the ADSI script runs under cscript up to its first call into IIS, which is not here.
TEST_F(WebformDeployTest, Iis6ScriptReachesTheMetabase) {
  setEnvironment(L"ZV_IIS_VERSION", u"6");
  setEnvironment(L"ZV_IIS_SITES", u"1|80|" + kWebRoot);
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  const std::string log = deployLog();
  EXPECT_TRUE(contains(log, "Unable to locate the web site 1")) << log;
  EXPECT_TRUE(contains(log, "Error: Deploying Zolvar .NET assemblies failed.")) << log;
}

TEST_F(WebformDeployTest, SetupBuildLeavesThePackageAndACleanBuildFolder) {
  setLine(stream_, u"BuildSetupFile", u"1");
  setLine(stream_, u"SetupFileName", kSetupFile);
  load(stream_);
  ASSERT_EQ(ZV_OK, generator_->Deploy()) << deployLog();
  EXPECT_FALSE(anyLine(site_->Lines(), u"Checking IIS server..."));
  EXPECT_TRUE(anyLine(site_->Lines(), u"Making setup file..."));
  EXPECT_FALSE(readFile(kSetupFile).empty());
  for (const char16_t* left : {u"\\_setup_", u"\\shop", u"\\shop_root", u"\\shop.msi", u"\\productlist.wxs",
                               u"\\sourcefile.wixobj", u"\\mymkmsi.bat", u"\\compilewix.bat"})
    EXPECT_FALSE(fileExists(kBuild + left)) << zv::wstring(left).size();

  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_LIGHT", L"1");
  DeleteFileW(zv::wide(kSetupFile.c_str()));
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(contains(deployLog(), "Error: Generating the MSI file failed.")) << deployLog();
  EXPECT_FALSE(fileExists(kSetupFile));
}

// A setup package of a project whose folder's name the batches' code page lacks: the folders go
// by their short names, the initial current directory by a tree the target makes, which it
// removes afterwards.
class WebformSetupPathTest : public WebformDeployTest {
protected:
  WebformSetupPathTest() { project_ = kRoot + u"a b^x&y %PATH% (1)\\\u041f\u0440\u043e\u0435\u043a\u0442\\"; }
};

// A target named in those letters too, in that folder (the application keeps its name, which
// holds only ASCII letters, digits, "_" and "-").
class WebformCyrillicTargetTest : public WebformDeployTest {
protected:
  WebformCyrillicTargetTest() {
    project_ = kRoot + u"a b^x&y %PATH% (1)\\\u041f\u0440\u043e\u0435\u043a\u0442\\";
    targetName_ = u"\u041f\u0440\u043e\u0435\u043a\u0442";
  }
};

TEST_F(WebformCyrillicTargetTest, DeploysAndRecords) {
  ASSERT_EQ(ZV_OK, generator_->Deploy()) << joined(errors()) << deployLog();
  EXPECT_TRUE(recorded());
  for (const char16_t* file : {u"\\shop\\bin\\shop.dll", u"\\shop\\menu.js", u"\\shop\\web.config"})
    EXPECT_TRUE(fileExists(webRoot_ + file)) << zv::Utf8FromWide(webRoot_ + file);
}

TEST_F(WebformCyrillicTargetTest, CompilerErrorsShowTheCompilersOwnLine) {
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", L"1");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyLine(errors(), u".cs(12,5): error CS0103")) << joined(errors());
  EXPECT_FALSE(recorded());
}

TEST_F(WebformSetupPathTest, BuildsThePackage) {
  setLine(stream_, u"BuildSetupFile", u"1");
  setLine(stream_, u"SetupFileName", kSetupFile);
  load(stream_);
  ASSERT_EQ(ZV_OK, generator_->Deploy()) << joined(errors()) << deployLog();
  EXPECT_FALSE(readFile(kSetupFile).empty());
  EXPECT_TRUE(recorded());
  EXPECT_FALSE(fileExists(project_ + u"_build\\_initial_")) << "the tree is removed";
}

// A setup file name that names a folder is refused before anything runs, with genshared's text;
// a setup build asks for no server.
TEST_F(WebformDeployTest, SetupFileNameNamingNoFileIsRefused) {
  setLine(stream_, u"BuildSetupFile", u"1");
  setLine(stream_, u"SetupFileName", kRoot + u"out\\");
  setLine(stream_, u"ServerName", u"");
  load(stream_);
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  const std::vector<std::u16string> found = errors();
  EXPECT_TRUE(anyLine(found, u"Setup file name names no file: " + kRoot + u"out\\")) << joined(found);
  EXPECT_EQ(1u, found.size()) << joined(found);
  EXPECT_FALSE(anyLine(site_->Lines(), u"Making setup file..."));
}

// A Win32 DLL entry that genshared refuses (it takes the application's own file name) and that is
// missing gives two errors, genshared's text first; nothing runs.
TEST_F(WebformDeployTest, RefusedAndMissingDllGivesBothErrors) {
  setLine(stream_, u"Win32DllFiles", u"1\r\n" + kRoot + u"libs\\SHOP.dll");
  load(stream_);
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  const std::vector<std::u16string> found = errors();
  ASSERT_EQ(2u, found.size()) << joined(found);
  EXPECT_NE(std::u16string::npos, found[0].find(u"has the name of the application's own file")) << joined(found);
  EXPECT_NE(std::u16string::npos, found[1].find(kRoot + u"libs\\SHOP.dll")) << joined(found);
  EXPECT_FALSE(recorded());
}

// A line of the setup batch that fails (the registry file, locked, cannot be copied) fails the
// package.
TEST_F(WebformDeployTest, FailedSetupCopyFailsThePackage) {
  writeFile(kProject + u"Registry.xml", "<registry />");
  setLine(stream_, u"BuildSetupFile", u"1");
  setLine(stream_, u"SetupFileName", kSetupFile);
  setLine(stream_, u"RegistryFilename", u"Registry.xml");
  load(stream_);
  HANDLE lock = CreateFileW(zv::wide((kProject + u"Registry.xml").c_str()), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  const ZVSTATUS status = generator_->Deploy();
  CloseHandle(lock);
  EXPECT_EQ(ZV_FAIL, status);
  EXPECT_TRUE(contains(deployLog(), "Error: Generating the MSI file failed.")) << deployLog();
  EXPECT_FALSE(fileExists(kSetupFile));
  EXPECT_FALSE(recorded());
}

TEST_F(WebformDeployTest, CancelEndsTheToolAndLeavesNoRecord) {
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_ZV2CS", L"1");
  CancelDuringDeploy user([] { return contains(readFile(kToolLog), "zv2cs") && OwnToolRunning(L"ZV2CS"); });
  const ZVSTATUS status = generator_->Deploy();
  ASSERT_TRUE(user.Pressed());
  EXPECT_EQ(ZV_FAIL, status);
  EXPECT_EQ(u"Deployment cancelled.", site_->Lines().back());
  EXPECT_FALSE(OwnToolStillRunning(L"ZV2CS")) << "the tool ended with its batch";
  EXPECT_FALSE(recorded());
}

// projectinfo.txt as the translator reads it: UTF-16 after a byte-order mark, here in UTF-8.
std::string projectInfo(const std::u16string& path) {
  const std::string bytes = readFile(path);
  if (bytes.compare(0, 2, "\xFF\xFE") != 0)
    return "(not UTF-16 after a byte-order mark)";
  std::u16string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return zv::Utf8FromWide(text);
}

// Every setting of the Version, Sign and Security pages reaches the files the translator reads,
// and none of the build's own files reaches the web root or the package.
TEST_F(WebformDeployTest, EverySettingReachesTheTranslatorAndTheBuildFilesStayBehind) {
  makeFolder(kProject + u"keys\\");
  writeFile(kProject + u"keys\\shop.snk", "key");
  const std::pair<const char16_t*, const char16_t*> settings[] = {
      {u"ProductName", u"Sh\u00f6p Online"}, {u"CompanyName", u"ACME \"Ltd\""}, {u"Description", u"Orders"},
      {u"Copyright", u"(c) 2026"},           {u"AssemblyVersionMajor", u"3"},   {u"AssemblyVersionBuild", u"77"},
      {u"FileVersionMajor", u"4"},           {u"ProductVersionMajor", u"5"},    {u"EnableDebugSymbol", u"0"},
      {u"SignAssembly", u"1"},               {u"StrongnameKeyfile", u"keys\\shop.snk"},
      {u"DelaySignOnly", u"1"},              {u"KeyContainerName", u"ShopKeys"}, {u"SecurityType", u"1"}};
  for (const auto& [key, value] : settings)
    setLine(stream_, key, value);
  const size_t security = stream_.find(u"CustomSecurityCount:0\r\n");
  ASSERT_NE(std::u16string::npos, security);
  stream_.replace(security, 24,
                  u"CustomSecurityCount:2\r\nCustomSecurityName:DnsPermission\r\nCustomSecurityDetail:<IPermission a=\"1\"/>\r\n"
                  u"CustomSecurityIsDefault:1\r\nCustomSecurityName:Mine\r\nCustomSecurityDetail:<IPermission b=\"2\"/>\r\n"
                  u"CustomSecurityIsDefault:0\r\n");
  load(stream_);

  // A failing compile keeps what the translator was given.
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", L"1");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_CSC", nullptr);
  const std::string info = projectInfo(kBuild + u"\\projectinfo.txt");
  for (const std::string& line :
       {std::string("Kind=WebForm\r\n"), std::string("DebugBuild=1\r\n"), std::string("DebugSymbols=0\r\n"),
        std::string("DashesInIdentifiers=0\r\n"), "OutputFolder=" + zv::Utf8FromWide(kBuild) + "\\shop\r\n",
        std::string("VirtualDirectoryName=shop\r\n"), "KeyFile=" + zv::Utf8FromWide(kProject) + "keys\\shop.snk\r\n",
        std::string("DelaySign=1\r\n"), std::string("KeyContainer=ShopKeys\r\n"),
        "SecurityFile=" + zv::Utf8FromWide(kBuild) + "\\shop\\securityperms.txt\r\n"})
    EXPECT_TRUE(contains(info, line)) << line << info;
  EXPECT_EQ("<IPermission a=\"1\"/>\r\n<IPermission b=\"2\"/>\r\n", readFile(kBuild + u"\\shop\\securityperms.txt"));
  const std::string source = readFile(kBuild + u"\\shop\\AssemblyInfo.cs");
  for (const char* line : {"[assembly: AssemblyProduct(\"Sh\xc3\xb6p Online\")]", "[assembly: AssemblyCompany(\"ACME \\\"Ltd\\\"\")]",
                           "[assembly: AssemblyDescription(\"Orders\")]", "[assembly: AssemblyCopyright(\"(c) 2026\")]",
                           "[assembly: AssemblyVersion(\"3.0.77.", "[assembly: AssemblyFileVersion(\"4.",
                           "[assembly: AssemblyInformationalVersion(\"5.", "// Signed:"})
    EXPECT_TRUE(contains(source, line)) << line << "\n" << source;

  ASSERT_EQ(ZV_OK, generator_->Deploy()) << deployLog();
  EXPECT_TRUE(fileExists(kWebRoot + u"\\shop\\bin\\shop.dll"));
  for (const char16_t* left : {u"\\*.bat", u"\\securityperms.txt", u"\\AssemblyInfo.*"})
    EXPECT_EQ(0, filesMatching(kWebRoot + u"\\shop" + left)) << zv::Utf8FromWide(left);
  // An incremental build takes the versions as they are now, not the kept source's.
  setLine(stream_, u"AssemblyVersionMajor", u"6");
  load(stream_);
  ASSERT_EQ(ZV_OK, generator_->Deploy()) << deployLog();
  EXPECT_TRUE(contains(deployLog(), "Copying files from _inc_src to shop succeeded.")) << deployLog();
  EXPECT_TRUE(contains(readFile(kBuild + u"\\_inc_src\\AssemblyInfo.cs"), "AssemblyVersion(\"6.0.77."));

  // The package's files are harvested from the same staging folder; a failing link keeps them.
  setLine(stream_, u"BuildSetupFile", u"1");
  setLine(stream_, u"SetupFileName", kSetupFile);
  load(stream_);
  SetEnvironmentVariableW(L"ZV_TOOL_FAIL_LIGHT", L"1");
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  const std::string harvested = readFile(kBuild + u"\\sourcefile.wxs") + readFile(kBuild + u"\\productlist.wxs");
  EXPECT_TRUE(contains(harvested, "shop.dll")) << harvested;
  for (const char* name : {"runzv2cs.bat", "build.bat", "securityperms.txt"})
    EXPECT_FALSE(contains(harvested, name)) << name;
}

// The assemblies the IDE lists for the target are checked before the run, given to the
// translator, copied beside the application and kept in the record that later runs compare with.
TEST_F(WebformDeployTest, ReferencedAssembliesAreCheckedCopiedAndRecorded) {
  makeFolder(kProject + u"lib\\");
  const std::u16string one = kProject + u"lib\\one.dll";
  const std::u16string two = kProject + u"lib\\two.dll";
  writeFile(one, "MZ one");
  writeFile(two, "MZ two");
  zvide::SetAssemblyReferences(kProject, {one, two});
  ASSERT_EQ(ZV_OK, generator_->Deploy()) << deployLog() << joined(errors());
  EXPECT_TRUE(contains(projectInfo(kBuild + u"\\projectinfo.txt"),
                       "ReferenceAssemblies=" + zv::Utf8FromWide(one) + ";" + zv::Utf8FromWide(two) + "\r\n"));
  EXPECT_EQ("MZ one", readFile(kWebRoot + u"\\shop\\bin\\one.dll"));
  EXPECT_EQ("MZ two", readFile(kWebRoot + u"\\shop\\bin\\two.dll"));
  const std::string record = readFile(kBuild + u"\\Deploy\\shop.xml");
  EXPECT_TRUE(contains(record, "one.dll") && contains(record, "two.dll")) << record;

  DeleteFileW(zv::wide(two.c_str()));
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyLine(errors(), u"two.dll")) << joined(errors());
  zvide::SetAssemblyReferences(kProject, {});
}

// A post-build command starts a program and ends; a cancel in a later stage ends that program
// too, although the command that started it is gone.
TEST_F(WebformDeployTest, CancelEndsWhatAnEndedCommandStarted) {
  setLine(stream_, u"PostBuildCmdLines", u"1\r\nstart \"\" \"" + kHome + u"\\bin\\heat.exe\"");
  load(stream_);
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_HEAT", L"1");
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_APPCMD", L"1");
  bool heatRan = false;
  CancelDuringDeploy user([&] {
    heatRan = heatRan || OwnToolRunning(L"HEAT");
    return heatRan && OwnToolRunning(L"APPCMD");
  });
  const ZVSTATUS status = generator_->Deploy();
  ASSERT_TRUE(user.Pressed()) << deployLog();
  EXPECT_EQ(ZV_FAIL, status);
  EXPECT_EQ(u"Deployment cancelled.", site_->Lines().back());
  EXPECT_FALSE(OwnToolStillRunning(L"HEAT")) << "the program the post-build command started ended with the run";
  EXPECT_FALSE(OwnToolStillRunning(L"APPCMD"));
}

// A changed debug-symbol setting asks; the default answer (Yes) makes the build a full one.
TEST_F(WebformDeployTest, ChangedDebugSymbolAsksForAFullBuild) {
  ASSERT_EQ(ZV_OK, generator_->Deploy());
  reload(u"EnableDebugSymbol", u"0");
  std::vector<zvide::MessageBoxAnswers::Box> boxes;
  {
    zvide::MessageBoxAnswers answers;
    ASSERT_EQ(ZV_OK, generator_->Deploy());
    boxes = answers.Boxes();
  }
  // The run's progress dialog is no question (it shows when an earlier test left the session
  // with an output service).
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const auto& box) { return box.Caption == u"Deploying"; }),
              boxes.end());
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(u"Warning", boxes[0].Caption);
  EXPECT_EQ(0u, boxes[0].Text.find(u"DEBUG symbol setting has been changed, a full build is recommended."));
  EXPECT_FALSE(contains(deployLog(), "Copying files from Debug to shop\\Debug")) << "a full build restores nothing";
}

// The command interpreter cannot be started: the step fails with its error line and no record.
TEST_F(WebformDeployTest, UnstartableCommandFailsTheRun) {
  wchar_t root[MAX_PATH] = {};
  GetEnvironmentVariableW(L"SystemRoot", root, MAX_PATH);
  SetEnvironmentVariableW(L"SystemRoot", L"C:\\zvtests\\nowhere");
  const ZVSTATUS status = generator_->Deploy();
  SetEnvironmentVariableW(L"SystemRoot", root);
  EXPECT_EQ(ZV_FAIL, status);
  EXPECT_TRUE(contains(deployLog(), "Error: Cannot start C:\\zvtests\\nowhere\\system32\\cmd.exe.")) << deployLog();
  EXPECT_FALSE(recorded());
}

// Folders whose names cmd reads differently unless the batches are written for it: letters
// outside ASCII (cmd reads a batch in the OEM code page), "%NAME%" of an existing variable (which
// the shell expands in a directory), carets, ampersands and parentheses.
struct DeployPathCase {
  const char* Name;
  std::u16string Project;
  std::u16string WebRoot;
};

void PrintTo(const DeployPathCase& c, std::ostream* out) { *out << c.Name; }

class WebformDeployPathTest : public WebformDeployTest, public ::testing::WithParamInterface<DeployPathCase> {
protected:
  WebformDeployPathTest() {
    project_ = GetParam().Project;
    webRoot_ = GetParam().WebRoot;
  }
};

TEST_P(WebformDeployPathTest, FilesAreWhereTheRecordSays) {
  // A batch of the server deployment's name in the IDE's folder, which a step run in the wrong
  // folder would start.
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  const std::u16string here = zv::u16string(current) + u"\\";
  const std::u16string marker = kRoot + u"planted.txt";
  DeleteFileW(zv::wide(marker.c_str()));
  DeleteFileW(zv::wide((here + u"DeployLog.txt").c_str()));
  writeFile(here + u"deploywebapptoserver.bat", "echo planted> \"" + zv::Utf8FromWide(marker) + "\"\r\n");
  const ZVSTATUS status = generator_->Deploy();
  DeleteFileW(zv::wide((here + u"deploywebapptoserver.bat").c_str()));
  ASSERT_EQ(ZV_OK, status) << joined(errors()) << deployLog();
  EXPECT_EQ(u"Deployment succeeded.", site_->Lines().back());
  for (const char16_t* file : {u"\\shop\\bin\\shop.dll", u"\\shop\\menu.js", u"\\shop\\web.config"})
    EXPECT_TRUE(fileExists(webRoot_ + file)) << zv::Utf8FromWide(webRoot_ + file);
  // The application's initial current directory is the project folder, under its own name.
  std::u16string initial;
  for (char16_t c : project_.substr(0, project_.size() - 1))
    if (c != u':')
      initial += c;
  EXPECT_TRUE(fileExists(webRoot_ + u"\\shop_root\\file\\common\\" + initial)) << zv::Utf8FromWide(initial);
  EXPECT_TRUE(recorded());
  EXPECT_TRUE(contains(deployLog(), "Deploying Zolvar .NET assemblies succeeded.")) << deployLog();
  EXPECT_FALSE(fileExists(marker)) << "no batch of the IDE's folder ran";
  EXPECT_FALSE(fileExists(here + u"DeployLog.txt")) << "nothing is written outside the build folder";
  EXPECT_TRUE(contains(toolLog(), "/path:\"/shop\"")) << toolLog();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, WebformDeployPathTest,
    ::testing::Values(DeployPathCase{"ProjectOutsideAscii", kRoot + u"web pr\u00f3j \u00e4\u00df\\", kWebRoot},
                      DeployPathCase{"WebRootOutsideAscii", kProject, kRoot + u"webhome\\www r\u00f6ot"},
                      DeployPathCase{"VariableInTheBuildFolder", kRoot + u"web %PATH% x\\", kWebRoot},
                      DeployPathCase{"CmdCharacters", kRoot + u"a b^x&y !z! (1)\\", kRoot + u"www ^&%PATH%! (2)"},
                      // Letters the batches' code page lacks: the batches name the folders by
                      // their short names.
                      DeployPathCase{"ProjectCyrillic", kRoot + u"a b^x&y %PATH% (1)\\\u041f\u0440\u043e\u0435\u043a\u0442\\", kWebRoot},
                      DeployPathCase{"WebRootCyrillic", kProject, kRoot + u"www \u041f\u0440\u043e\u0435\u043a\u0442"}),
    [](const ::testing::TestParamInfo<DeployPathCase>& info) { return std::string(info.param.Name); });

// Project folders near the longest path the tools take, with a short web root and a long
// application name: one whose staging folder cannot hold the translator's and compiler's files
// (the translator's rename of AssemblyInfo.bak failed there) is refused before anything runs,
// naming the folder; a shorter one deploys, and nothing of the build reaches the web root.
struct DeepProjectCase {
  const char* Name;
  std::size_t Length;  // of the project folder, with its final backslash ("C:\\L\\" and 214 "x": 220)
  bool Deploys;
};

void PrintTo(const DeepProjectCase& c, std::ostream* out) { *out << c.Name; }

class WebformDeepProjectTest : public WebformDeployTest, public ::testing::WithParamInterface<DeepProjectCase> {
protected:
  WebformDeepProjectTest() {
    project_ = kRoot + std::u16string(GetParam().Length - kRoot.size() - 1, u'x') + u"\\";
    webRoot_ = kRoot + u"w";
  }
  void SetUp() override {
    WebformDeployTest::SetUp();
    reload(u"VirtualDirectoryName", u"shop12345678");
  }
};

INSTANTIATE_TEST_SUITE_P(Lengths, WebformDeepProjectTest,
                         ::testing::Values(DeepProjectCase{"AsInTheReport", 220, false},
                                           DeepProjectCase{"Shorter", 190, true}),
                         [](const ::testing::TestParamInfo<DeepProjectCase>& info) { return std::string(info.param.Name); });

TEST_P(WebformDeepProjectTest, DeploysOrIsRefusedBeforeAnythingRuns) {
  ASSERT_EQ(GetParam().Length, project_.size());
  const ZVSTATUS status = generator_->Deploy();
  const std::u16string app = webRoot_ + u"\\shop12345678";
  EXPECT_FALSE(fileExists(app + u"\\AssemblyInfo.bak")) << "nothing of the build reaches the web root";
  if (GetParam().Deploys) {
    ASSERT_EQ(ZV_OK, status) << joined(errors()) << deployLog();
    EXPECT_TRUE(fileExists(app + u"\\bin\\shop12345678.dll"));
    return;
  }
  EXPECT_EQ(ZV_FAIL, status);
  EXPECT_TRUE(anyLine(errors(), u"Error: The folder \"" + project_)) << joined(errors());
  EXPECT_TRUE(anyLine(errors(), u"is too deep for a deployment")) << joined(errors());
  EXPECT_FALSE(contains(toolLog(), "ltcspy")) << "nothing ran";
  EXPECT_FALSE(fileExists(project_ + u"_build\\shop12345678")) << "no staging folder";
  EXPECT_FALSE(fileExists(app));
  EXPECT_FALSE(recorded());
}

// A site whose name the batches' code page cannot hold (a name has no short form) is refused
// before anything runs.
class WebformUnsayableSiteTest : public WebformDeployTest {};

TEST_F(WebformUnsayableSiteTest, IsRefusedWithAMessage) {
  setEnvironment(L"ZV_IIS_SITES", u"Site \u041f\u0440\u043e\u0435\u043a\u0442|80|" + webRoot_);
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  EXPECT_TRUE(anyLine(errors(), u"cannot be written into a batch file")) << joined(errors());
  EXPECT_FALSE(contains(deployLog(), "ltcspy")) << "nothing ran";
  EXPECT_FALSE(fileExists(webRoot_ + u"\\shop"));
  EXPECT_FALSE(recorded());
}

// The script that starts a step on a remote server compiles in the system's cscript and runs:
// a first line added to it echoes, which a script that does not compile never does (it runs
// no line). Wine's trace of the WMI connection goes to the Unix standard error, which a Windows
// program cannot catch: the native test with the 64-bit Wine looks at it.
TEST(RemoteRunScript, CompilesAndRunsInCscript) {
  makeFolder(kRoot);
  std::vector<std::u16string> broken = RemoteRunScriptLines();
  broken.pop_back();  // "End If"
  const std::pair<std::vector<std::u16string>, bool> cases[] = {{RemoteRunScriptLines(), true}, {broken, false}};
  for (const auto& [lines, compiles] : cases) {
    std::vector<std::u16string> probe = {u"WScript.Echo \"compiled\""};
    probe.insert(probe.end(), lines.begin(), lines.end());
    const std::u16string script = kRoot + u"remoterun.vbs";
    const std::u16string output = kRoot + u"remoterun.txt";
    writeFile(script, RecordUtf8(BatchText(probe)));
    // Named with its folder: a bare name would find the stand-in beside this program first.
    wchar_t system[MAX_PATH] = {};
    ASSERT_NE(0u, GetSystemDirectoryW(system, MAX_PATH));
    const std::wstring line = L"\"" + std::wstring(system) + L"\\cscript.exe\" //nologo \"" + zv::wstring(script) +
                              L"\" 127.0.0.2 S:\\inetpub\\wwwroot\\step.bat";
    ASSERT_NE(0xFFFFFFFFul, zvide::RunCaught(line, L"", zv::wstring(output))) << "cscript did not start";
    const std::string text = readFile(output);
    EXPECT_EQ(compiles, text.rfind("compiled", 0) == 0) << text;
  }
}

// A remote server, 127.0.0.2: its administrative share \\127.0.0.2\S$ and its drive S: are one
// folder of this machine, which the runner (remote_share_test.sh) links below the prefix's
// dosdevices and names in ZV_TEST_SERVER_SHARE. WMI's start of a step on the server is the
// stand-in script host's (host/tools/cscript), which runs the step here.
class RemoteServerDeployTest : public WebformDeployTest {
protected:
  void SetUp() override {
    wchar_t share[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"ZV_TEST_SERVER_SHARE", share, MAX_PATH))
      GTEST_SKIP() << "run by remote_share_test.sh, which links the server's share";
    share_ = zv::u16string(share);
    WebformDeployTest::SetUp();
    removeTree(share_ + u"\\inetpub");
    makeFolder(share_ + u"\\inetpub\\wwwroot\\");
    makeFolder(kHome + u"\\wmi\\");
    CopyFileW(zvide::BesideProgram(L"cscript.exe").c_str(), zv::wide((kHome + u"\\wmi\\cscript.exe").c_str()), FALSE);
    setEnvironment(L"PATH", kHome + u"\\wmi;" + kHome + u"\\bin;" + zv::u16string(path_));
    setEnvironment(L"ZV_WMI_SERVERS", u"127.0.0.2");
    setEnvironment(L"ZV_IIS_SITES", u"Default Web Site|80|S:\\inetpub\\wwwroot");
    reload(u"ServerName", u"127.0.0.2");
  }

  void TearDown() override {
    if (share_.empty())
      return;
    SetEnvironmentVariableW(L"ZV_WMI_SERVERS", nullptr);
    WebformDeployTest::TearDown();
  }

  std::u16string share_;  // the folder standing for S: and \\127.0.0.2\S$, through drive Z:
};

TEST_F(RemoteServerDeployTest, DeploymentFillsTheServersShare) {
  ASSERT_EQ(ZV_OK, generator_->Deploy()) << deployLog();
  EXPECT_EQ(u"Deployment succeeded.", site_->Lines().back());
  const std::string log = deployLog();
  EXPECT_EQ(log.size() - 45, log.rfind("Deploying Zolvar .NET assemblies succeeded.\r\n")) << log;

  // The application's files are in the share's folder, reached both ways.
  const std::u16string wwwroot = share_ + u"\\inetpub\\wwwroot";
  for (const char16_t* file : {u"\\shop\\bin\\shop.dll", u"\\shop\\menu.js", u"\\shop\\web.config",
                               u"\\shop_root\\file\\common", u"\\shop\\temp"})
    EXPECT_TRUE(fileExists(wwwroot + file)) << zv::wstring(file).size();
  EXPECT_TRUE(fileExists(u"\\\\127.0.0.2\\S$\\inetpub\\wwwroot\\shop\\bin\\shop.dll"));
  EXPECT_FALSE(fileExists(kWebRoot + u"\\shop")) << "nothing goes to this machine's own web root";

  // The steps ran on the server, with the server's own paths.
  const std::string tools = toolLog();
  EXPECT_TRUE(contains(tools, "cscript //nologo \"createvroot_shop.vbs\" \"127.0.0.2\"")) << tools;
  EXPECT_TRUE(contains(tools, "add apppool /name:\"ZVDotnet4AppPool\"")) << tools;
  EXPECT_TRUE(contains(tools, "add app /site.name:\"Default Web Site\" /path:\"/shop\" "
                              "/physicalPath:\"S:\\inetpub\\wwwroot\\shop\"")) << tools;
  EXPECT_TRUE(contains(tools, "icacls \"S:\\inetpub\\wwwroot\\shop\\temp\" /grant \"IIS AppPool\\ZVDotnet4AppPool:(OI)(CI)M\""))
      << tools;
  EXPECT_TRUE(contains(tools, "icacls \"S:\\inetpub\\wwwroot\\shop_root\"")) << tools;

  // The steps' files are gone from both machines.
  EXPECT_EQ(0, filesMatching(wwwroot + u"\\*.bat"));
  EXPECT_EQ(0, filesMatching(wwwroot + u"\\shop\\zvchange*"));
  EXPECT_EQ(0, filesMatching(wwwroot + u"\\shop\\zvconfigdir*"));
  EXPECT_EQ(0, filesMatching(kBuild + u"\\*.bat"));
  EXPECT_EQ(0, filesMatching(kBuild + u"\\*.vbs"));
  EXPECT_TRUE(recorded());
}

// A server that WMI cannot reach fails its steps, and so the run.
TEST_F(RemoteServerDeployTest, UnreachableServerFailsTheRun) {
  SetEnvironmentVariableW(L"ZV_WMI_SERVERS", nullptr);
  EXPECT_EQ(ZV_FAIL, generator_->Deploy());
  const std::string log = deployLog();
  EXPECT_TRUE(contains(log, "Cannot start S:\\inetpub\\wwwroot\\rcreatevdir_shop.bat on 127.0.0.2")) << log;
  EXPECT_TRUE(contains(log, "Error: Deploying Zolvar .NET assemblies failed.")) << log;
  EXPECT_FALSE(recorded());
}

}  // namespace
