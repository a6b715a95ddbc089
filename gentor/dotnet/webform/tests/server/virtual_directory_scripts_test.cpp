// The virtual-directory scripts for IIS 6 and IIS 7, local and remote, compared with golden
// files; texts from the server that cannot be quoted make the writers answer nothing.
#include <gtest/gtest.h>

#include <string>

#include "GoldenFile.h"

#include "record/RecordXml.h"
#include "build/TranslateBatch.h"
#include "server/VirtualDirectoryScripts.h"

namespace {

// Compares the scripts with golden files by passing each writer's lines through one helper, which
// stops at an empty answer because that means a refusal. On IIS 6 a batch runs the ADSI script,
// and on IIS 7 a batch calls appcmd. For a remote server a launcher batch is given the path of a
// second batch as the server sees it.
void expectGolden(const std::string& name, const std::vector<std::u16string>& lines) {
  ASSERT_FALSE(lines.empty()) << name;
  ExpectGoldenText(name, RecordUtf8(BatchText(lines)));
}

TEST(VirtualDirectoryScripts, LocalAndRemoteOnIis6And7) {
  // A quote in the server's name is accepted here, as VBScript can hold it doubled, while the
  // batch writers refuse it.
  expectGolden("createvroot_iis6.vbs", AdsiScriptLines(u"web\"01", u"3", u"shop"));
  expectGolden("createvdir_local_iis6.bat",
               RunScriptBatchLines(u"createvroot_shop.vbs", u"C:\\inetpub\\wwwroot\\shop", u"createvdir_shop.bat"));
  expectGolden("createvdir_local_iis7.bat",
               AppCmdBatchLines(u"C:\\inetpub\\wwwroot\\shop", u"C:\\Windows\\system32\\inetsrv", u"Default Web Site",
                                u"shop", u"createvdir_shop.bat"));
  // The same writer as for the local case, given paths on the server's own E: drive, because this
  // batch runs there.
  expectGolden("rcreatevdir_remote_iis7.bat",
               AppCmdBatchLines(u"E:\\inetpub\\wwwroot\\shop", u"C:\\Windows\\system32\\inetsrv", u"Site 100%",
                                u"shop", u"E:\\inetpub\\wwwroot\\rcreatevdir_shop.bat"));
  // The first argument is true for IIS 6 and is the only difference from the IIS 7 call.
  expectGolden("createvdir_remote_iis6.bat", LauncherBatchLines(true, u"shop", u"\\\\web01\\E$\\inetpub\\wwwroot",
                                                                u"web01", u"E:\\inetpub\\wwwroot\\rcreatevdir_shop.bat"));
  expectGolden("createvdir_remote_iis7.bat", LauncherBatchLines(false, u"shop", u"\\\\web01\\E$\\inetpub\\wwwroot",
                                                                u"web01", u"E:\\inetpub\\wwwroot\\rcreatevdir_shop.bat"));
}

TEST(VirtualDirectoryScripts, RefusedTexts) {
  EXPECT_TRUE(AdsiScriptLines(u"web01", u"Default Web Site", u"shop").empty()) << "IIS 6 sites are numbers";
  EXPECT_TRUE(AdsiScriptLines(u"web\n01", u"1", u"shop").empty());
  EXPECT_TRUE(AdsiScriptLines(u"web01", u"1", u"a&b").empty());
  EXPECT_TRUE(AppCmdBatchLines(u"C:\\w", u"C:\\tools", u"a\"b", u"shop", u"x.bat").empty());
  // A lone carriage return is refused like a full line break.
  EXPECT_TRUE(AppCmdBatchLines(u"C:\\w", u"C:\\to\rols", u"site", u"shop", u"x.bat").empty());
  EXPECT_TRUE(RunScriptBatchLines(u"a.vbs", u"C:\\w\"", u"x.bat").empty());
  EXPECT_TRUE(LauncherBatchLines(false, u"shop", u"\\\\w\\E$", u"web\"01", u"x.bat").empty());
}

}  // namespace
