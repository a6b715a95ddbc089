// A deployment to a remote IIS server whose administrative share "\\127.0.0.2\S$" is a folder of
// this machine. The deployment is composed as for any server; its copy batch runs in Wine's
// cmd.exe and xcopy against that folder, and the remote-run script runs in Wine's cscript up to
// its call into WMI. IIS and a second machine's WMI are not here: the Windows-side deployment
// test runs the whole deployment with the stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "record/RecordXml.h"
#include "server/ServerDeployment.h"
#include "server/ServerScripts.h"
#include "build/TranslateBatch.h"
#include "Wine64.h"

namespace {

namespace fs = std::filesystem;

const ServerStepNames kNames = {u"zv1.tmp.vbs", u"zv2.tmp.bat", u"zv3.tmp.txt", u"zv4.tmp.vbs", u"zv5.tmp.bat"};
constexpr int kManyResources = 300;

std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

using wine64::ReadFile;
using wine64::WriteFile;

class RemoteServerShareTest : public wine64::Test {
protected:
  void SetUp() override {
    wine64::Test::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    root_ = Folder;
    project_ = root_ / "my proj";
    build_ = project_ / "_build";
    share_ = root_ / "server-s";
    fs::create_directories(build_);
    fs::create_directories(share_ / "inetpub" / "wwwroot");
    shareLink_ = std::make_unique<wine64::ServerShare>("127.0.0.2", "S$", share_.string());
  }

  void TearDown() override {
    shareLink_.reset();
    wine64::Test::TearDown();
  }

  std::u16string windows(const fs::path& path) const { return wide(wine64::WindowsPath(path.string())); }

  // The project's files, as a deployment names them.
  ServerDeployInput input() const {
    WriteFile(project_ / "100% & more" / "app.xml", "<registry />");
    WriteFile(project_ / "lib" / "Shop.Data.dll", "MZ data");
    WriteFile(project_ / "dll" / "native&1.dll", "MZ native");
    WriteFile(project_ / "js" / "menu.js", "var menu;");
    WriteFile(project_ / "res^1" / "logo.png", "PNG");
    WriteFile(project_ / "res^1" / "sub" / "deep.png", "PNG deep");
    for (int i = 0; i < kManyResources; ++i)
      WriteFile(project_ / "res^1" / "many" / ("r" + std::to_string(i) + ".gif"), std::to_string(i));
    WriteFile(project_ / "res" / "a.txt", "a");
    WriteFile(project_ / "res" / "below" / "b.txt", "b");
    WriteFile(build_ / "zvd" / "shop.zvd", "zvd");

    ServerDeployInput in;
    ApplicationFileSet& f = in.Files;
    f.ApplicationName = u"shop";
    f.InitialCurrentDirectory = u"D:\\data";
    f.RegistryFilePath = windows(project_ / "100% & more" / "app.xml");
    f.Resources = {{windows(project_ / "res^1") + u"\\", u"img", true},
                   {windows(project_ / "res") + u"\\", u"D:\\docs", false},
                   {windows(project_ / "res" / "a.txt"), u"", false}};
    f.AssemblyFiles = {windows(project_ / "lib" / "Shop.Data.dll")};
    f.Win32DllFiles = {windows(project_ / "dll" / "native&1.dll")};
    f.JavaScriptFiles = {windows(project_ / "js" / "menu.js")};
    f.ZvdFiles = {u"zvd\\shop.zvd"};
    in.RemoveDeployedAssemblies = true;
    return in;
  }

  static IisServerFacts server() {
    IisServerFacts s;
    s.IsRemote = true;
    s.Host = u"127.0.0.2";
    s.Port = u"80";
    s.MajorVersion = 7;
    s.ToolFolder = u"C:\\Windows\\system32\\inetsrv";
    s.SiteName = u"Default Web Site";
    s.WebRoot = u"\\\\127.0.0.2\\S$\\inetpub\\wwwroot";
    return s;
  }

  // Writes every file of the deployment into the build folder, as the deployment does.
  void writeDeployment(const ServerDeployInput& in) const {
    const std::vector<BatchFile> files = ServerDeploymentFiles(in, server(), kNames);
    ASSERT_FALSE(files.empty());
    for (const BatchFile& file : files)
      WriteFile(build_ / RecordUtf8(file.Name), RecordUtf8(BatchText(file.Lines)));
  }

  wine64::Outcome runCopyBatch() const {
    return wine64::Run({"cmd.exe", "/d", "/c", "call", "deploytoserver.bat"}, build_.string());
  }

  fs::path root_, project_, build_, share_;
  std::unique_ptr<wine64::ServerShare> shareLink_;
};

TEST_F(RemoteServerShareTest, CopyBatchFillsTheServersShare) {
  const fs::path app = share_ / "inetpub" / "wwwroot" / "shop";
  const fs::path common = share_ / "inetpub" / "wwwroot" / "shop_root" / "file" / "common";
  WriteFile(app / "bin" / "Old.dll", "an earlier build's");
  writeDeployment(input());

  const wine64::Outcome run = runCopyBatch();
  ASSERT_EQ(0, run.ExitCode) << run.Output;
  EXPECT_FALSE(fs::exists(app / "bin" / "Old.dll")) << "a full build removes the deployed assemblies";
  EXPECT_EQ("MZ data", ReadFile(app / "bin" / "Shop.Data.dll"));
  EXPECT_EQ("MZ native", ReadFile(app / "bin" / "native&1.dll"));
  EXPECT_EQ("var menu;", ReadFile(app / "menu.js"));
  EXPECT_TRUE(fs::is_directory(common / "D" / "data")) << "the initial current directory";
  EXPECT_EQ("<registry />", ReadFile(common / "Registry.xml"));
  EXPECT_EQ("PNG", ReadFile(common / "img" / "logo.png"));
  EXPECT_EQ("PNG deep", ReadFile(common / "img" / "sub" / "deep.png")) << "with its subfolders";
  EXPECT_EQ(std::to_string(kManyResources - 1),
            ReadFile(common / "img" / "many" / ("r" + std::to_string(kManyResources - 1) + ".gif")));
  EXPECT_EQ("a", ReadFile(common / "D" / "docs" / "a.txt"));
  EXPECT_FALSE(fs::exists(common / "D" / "docs" / "below")) << "without its subfolders";
  EXPECT_EQ("a", ReadFile(common / "a.txt"));
  EXPECT_EQ("zvd", ReadFile(common / "c" / "~pl_" / "shop.zvd"));
  // Nothing lands beside the share's folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(share_))
    EXPECT_EQ("inetpub", entry.path().filename().string());
}

TEST_F(RemoteServerShareTest, MissingFileFailsTheCopy) {
  ServerDeployInput in = input();
  in.Files.AssemblyFiles.push_back(windows(project_ / "lib" / "Gone.dll"));
  writeDeployment(in);
  const wine64::Outcome run = runCopyBatch();
  EXPECT_NE(0, run.ExitCode) << run.Output;
  EXPECT_TRUE(fs::exists(share_ / "inetpub" / "wwwroot" / "shop" / "menu.js")) << "the other copies still ran";
}

// The script that starts a step on the server compiles and runs up to its connection to the
// server's WMI, which Wine answers only for this machine. A script that does not compile never
// gets there.
TEST_F(RemoteServerShareTest, RemoteRunScriptReachesWmi) {
  const std::vector<std::u16string> lines = RemoteRunScriptLines();
  std::vector<std::u16string> broken = lines;
  broken.pop_back();  // "End If"
  struct Case {
    const char* name;
    const std::vector<std::u16string>& lines;
    bool reached;
  } cases[] = {{"run.vbs", lines, true}, {"broken.vbs", broken, false}};
  for (const Case& c : cases) {
    WriteFile(build_ / c.name, RecordUtf8(BatchText(c.lines)));
    const wine64::Outcome run =
        wine64::Run({"cscript.exe", "//nologo", wine64::WindowsPath((build_ / c.name).string()), "127.0.0.2",
                     "S:\\inetpub\\wwwroot\\rcreatevdir_shop.bat"},
                    build_.string(), "fixme+wbemprox");
    EXPECT_EQ(c.reached, run.Output.find("wbem_locator_ConnectServer") != std::string::npos)
        << c.name << "\n" << run.Output;
  }
}

}  // namespace
