// Every file of a deployment to an IIS server, local and remote, on IIS 6 and 7, compared with
// golden files (one file a case, each batch or script after a "==== <name>" line); project paths
// with "%", "^", "&" and blanks stand quoted with "%" doubled, and a text that cannot stand in a
// batch refuses the whole deployment.
#include <gtest/gtest.h>

#include <string>

#include "GoldenFile.h"

#include "record/RecordXml.h"
#include "server/ServerDeployment.h"
#include "build/TranslateBatch.h"

namespace {

// Composes deployments with ServerDeploymentFiles from three parts: the application's files made
// here, a server from server(), and the fixed step names in kNames. The resulting batches are
// joined in order by allFiles and compared as one text, so a file added, dropped or moved shows as
// a difference. The refusal test starts from parts that are accepted elsewhere and changes them
// case by case, which ties an empty answer to that change.
ServerDeployInput deployInput() {
  ServerDeployInput in;
  ApplicationFileSet& f = in.Files;
  f.ApplicationName = u"shop";
  f.InitialCurrentDirectory = u"D:\\data";
  f.RegistryFilePath = u"C:\\my proj\\100% & more\\app.xml";
  // A resource is its source, its target and whether subfolders are copied too. The three cover a
  // relative target, one with a drive of its own and an empty one.
  f.Resources = {{u"C:\\res^1\\", u"img", true}, {u"C:\\res\\", u"D:\\docs", false}, {u"C:\\res\\a.txt", u"", false}};
  f.AssemblyFiles = {u"C:\\lib\\Shop.Data.dll"};
  f.Win32DllFiles = {u"C:\\dll\\native&1.dll"};
  f.JavaScriptFiles = {u"C:\\js\\menu.js"};
  f.ZvdFiles = {u"zvd\\shop.zvd"};
  in.RemoveDeployedAssemblies = true;
  return in;
}

const ServerStepNames kNames = {u"zv1A0.tmp.vbs", u"zv1A1.tmp.bat", u"zv1A2.tmp.txt", u"zv1A3.tmp.vbs", u"zv1A4.tmp.bat"};

IisServerFacts server(bool remote, int major) {
  IisServerFacts s;
  s.IsRemote = remote;
  s.Host = remote ? u"web01" : u"buildpc";
  s.MajorVersion = major;
  s.ToolFolder = u"C:\\Windows\\system32\\inetsrv";
  // IIS 6 identifies a site by number, IIS 7 and later by name; a name given with version 6
  // refuses the deployment.
  s.SiteName = major >= 7 ? u"Default Web Site" : u"1";
  // The remote root must be a drive share, from which the server's own path E:\inetpub\wwwroot can
  // be formed. The local one holds a blank, so paths below it need quotes.
  s.WebRoot = remote ? u"\\\\web01\\E$\\inetpub\\wwwroot" : u"C:\\inetpub\\www root";
  return s;
}

std::string allFiles(const std::vector<BatchFile>& files) {
  std::string text;
  for (const BatchFile& file : files)
    text += "==== " + RecordUtf8(file.Name) + "\r\n" + RecordUtf8(BatchText(file.Lines));
  return text;
}

void expectGolden(const std::string& name, const std::vector<BatchFile>& files) {
  ASSERT_FALSE(files.empty()) << name;
  ExpectGoldenText(name, allFiles(files));
}

TEST(ServerDeployment, LocalAndRemoteOnIis6And7) {
  expectGolden("server_local_iis6.txt", ServerDeploymentFiles(deployInput(), server(false, 6), kNames));
  expectGolden("server_local_iis7.txt", ServerDeploymentFiles(deployInput(), server(false, 7), kNames));
  expectGolden("server_remote_iis6.txt", ServerDeploymentFiles(deployInput(), server(true, 6), kNames));
  // Version 10 is compared with the IIS 7 file, so a later version must give the same text as 7.
  expectGolden("server_remote_iis7.txt", ServerDeploymentFiles(deployInput(), server(true, 10), kNames));
}

TEST(ServerDeployment, DeploymentBatchShape) {
  const std::vector<BatchFile> files = ServerDeploymentFiles(deployInput(), server(false, 6), kNames);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(u"deploywebapptoserver.bat", files.back().Name) << "the deployment batch comes last";
  const std::u16string text = BatchText(files.back().Lines);
  EXPECT_EQ(std::u16string::npos, text.find(u"zv1A1.tmp.bat")) << "IIS 6 has no application-pool step";
  // "call" brings control back to the deployment batch; without it cmd.exe would not return from
  // the named batch.
  EXPECT_NE(std::u16string::npos, text.find(u"call \"zv1A4.tmp.bat\""));

  ServerDeployInput incremental = deployInput();
  incremental.RemoveDeployedAssemblies = false;
  const std::u16string copy = BatchText(ServerCopyBatchLines(incremental, u"C:\\w"));
  EXPECT_EQ(std::u16string::npos, copy.find(u"rd /S /Q")) << "an incremental build keeps the deployed assemblies";
}

TEST(ServerDeployment, RefusedTexts) {
  struct Case {
    const char* what;
    // The changes are plain function pointers, which a lambda converts to only while it captures
    // nothing.
    void (*change)(ServerDeployInput&, IisServerFacts&);
  } const cases[] = {
      {"quote in a file", [](ServerDeployInput& in, IisServerFacts&) { in.Files.JavaScriptFiles = {u"C:\\a\"b.js"}; }},
      {"line break in a resource", [](ServerDeployInput& in, IisServerFacts&) { in.Files.Resources[0].Target = u"a\nb"; }},
      {"unsafe name", [](ServerDeployInput& in, IisServerFacts&) { in.Files.ApplicationName = u"a&b"; }},
      {"site", [](ServerDeployInput&, IisServerFacts& s) { s.SiteName = u"Web\"Site"; }},
      {"tool folder", [](ServerDeployInput&, IisServerFacts& s) { s.ToolFolder = u"C:\\a\rb"; }},
      {"empty web root", [](ServerDeployInput&, IisServerFacts& s) { s.WebRoot.clear(); }},
      {"remote root without a share", [](ServerDeployInput&, IisServerFacts& s) {
         s.IsRemote = true;
         s.WebRoot = u"C:\\inetpub";
       }},
      {"IIS 6 site that is no number", [](ServerDeployInput&, IisServerFacts& s) {
         s.MajorVersion = 6;
         s.SiteName = u"Default Web Site";
       }},
  };
  ServerStepNames same = kNames;
  // Both steps would go to one file and the second would replace the first, so equal names refuse
  // the deployment.
  same.ConfigDirBatch = same.AppPoolBatch;
  EXPECT_TRUE(ServerDeploymentFiles(deployInput(), server(false, 7), same).empty()) << "two steps of one file name";
  for (const Case& c : cases) {
    // New copies for each case keep one change from reaching the next.
    ServerDeployInput in = deployInput();
    IisServerFacts s = server(false, 7);
    c.change(in, s);
    EXPECT_TRUE(ServerDeploymentFiles(in, s, kNames).empty()) << c.what;
  }
}

}  // namespace
