// The application-pool and folder-permission steps of a server deployment, local and remote,
// compared with golden files; texts from the server that cannot be quoted make the writers
// answer nothing.
#include <gtest/gtest.h>

#include <string>

#include "GoldenFile.h"

#include "server/AppPoolScript.h"
#include "record/RecordXml.h"
#include "server/ServerScripts.h"
#include "server/ServerStepBatches.h"

namespace {

// Compares the lines that the step writers give with golden files, and checks refusals as empty
// answers. The remote cases use the application's folder in two forms: as a share path for
// reaching it from this machine, and as the server's own drive path, which ServerApplicationFolder
// derives from the share. A batch that runs on the server needs the second form.
void expectGolden(const std::string& name, const std::vector<std::u16string>& lines) {
  ASSERT_FALSE(lines.empty()) << name;
  ExpectGoldenText(name, RecordUtf8(BatchText(lines)));
}

const std::u16string kBuild = u"C:\\work\\shop\\_build";
const std::u16string kWebRoot = u"\\\\web01\\E$\\inetpub\\wwwroot";

TEST(ServerStepBatches, ApplicationPoolLocalAndRemote) {
  expectGolden("apppool.vbs", AppPoolScriptLines());
  expectGolden("apppool_local.bat",
               AppPoolBatchLines(u"C:\\Windows\\system32\\inetsrv", u"Default Web Site", u"shop", u"zv1A2.tmp.txt",
                                 kBuild + u"\\zv1A0.tmp.vbs", kBuild + u"\\zv1A1.tmp.bat"));
  const std::u16string server = ServerApplicationFolder(kWebRoot, u"shop");
  // The later texts are built on this path, so a wrong one stops the test here: the share
  // \\web01\E$ becomes E: and the rest is kept.
  ASSERT_EQ(u"E:\\inetpub\\wwwroot\\shop", server);
  // The "%" in the site's name is legal text that a batch must write doubled, since cmd.exe would
  // drop or expand a single one.
  expectGolden("apppool_server.bat",
               AppPoolBatchLines(u"C:\\Windows\\system32\\inetsrv", u"Site 100%", u"shop", u"zv1A2.tmp.txt",
                                 server + u"\\" + kAppPoolServerScript, server + u"\\" + kAppPoolServerBatch));
  expectGolden("apppool_remote.bat",
               RemoteStepBatchLines({kBuild + u"\\" + kAppPoolServerScript, kBuild + u"\\" + kAppPoolServerBatch},
                                    kWebRoot + u"\\shop", kBuild + u"\\zv1A0.tmp.vbs", u"web01",
                                    server + u"\\" + kAppPoolServerBatch));
}

TEST(ServerStepBatches, FolderPermissionsRemote) {
  const std::u16string server = ServerApplicationFolder(kWebRoot, u"shop");
  expectGolden("configdir_server.bat", PermissionBatchLines(server, PoolIdentity(7, u"ZVDotnet4AppPool")));
  expectGolden("configdir_remote.bat",
               RemoteStepBatchLines({kBuild + u"\\" + kConfigDirServerBatch}, kWebRoot + u"\\shop",
                                    kBuild + u"\\zv1B0.tmp.vbs", u"web01", server + u"\\" + kConfigDirServerBatch));
}

// The share must be one letter and "$", followed by a backslash or the end: E$ alone gives
// E:\shop, while c$x, 1$ and a bare $ give nothing. The letter keeps its case, as c: shows.
TEST(ServerStepBatches, ServerApplicationFolder) {
  struct Case {
    std::u16string_view webRoot, expected;
  } const cases[] = {
      {u"\\\\web01\\E$\\inetpub\\wwwroot", u"E:\\inetpub\\wwwroot\\shop"},
      {u"\\\\web01\\c$\\a$b", u"c:\\a$b\\shop"},  // the share's "$", not the path's
      {u"\\\\web01\\c$x\\sites", u""},
      {u"\\\\web01\\1$\\sites", u""},
      {u"\\\\web01\\E$", u"E:\\shop"},
      {u"C:\\inetpub\\wwwroot", u""},
      {u"$\\x", u""},
      {u"\\\\web01\\$\\x", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, ServerApplicationFolder(c.webRoot, u"shop")) << RecordUtf8(std::u16string(c.webRoot));
}

TEST(ServerStepBatches, RefusedTexts) {
  const std::u16string ok = u"C:\\x";
  EXPECT_TRUE(AppPoolBatchLines(u"C:\\to\"ols", u"site", u"shop", u"a.txt", ok, ok).empty()) << "tool folder";
  // A line break would split the command in two when the batch runs.
  EXPECT_TRUE(AppPoolBatchLines(ok, u"Default\r\nWeb Site", u"shop", u"a.txt", ok, ok).empty()) << "site";
  EXPECT_TRUE(AppPoolBatchLines(ok, u"site", u"sh\"op", u"a.txt", ok, ok).empty());
  EXPECT_TRUE(RemoteStepBatchLines({u"a\nb"}, ok, ok, u"web01", ok).empty());
  EXPECT_TRUE(RemoteStepBatchLines({ok}, ok, ok, u"web\"01", ok).empty()) << "server name";
  // A "%" is not refused, as it can be doubled; a quote has no such way out inside a quoted batch
  // text.
  EXPECT_TRUE(RemoteStepBatchLines({ok}, u"\\\\w\\E$\\100%", ok, u"web01", ok).size() > 0);
}

}  // namespace
