// The proxy object: settings in memory, the mirror Subversion also reads, the user's "servers" file.
#include "Server.h"
#include "Session.h"

namespace {

class Proxy : public Session {
protected:
  void SetUp() override {
    Session::SetUp();
    fs::remove(mirror());
    proxy = b.CreateProxyObject(s);
    ASSERT_NE(proxy, nullptr);
  }
  void TearDown() override {
    b.DestroyProxyObject(proxy);
    Session::TearDown();
  }
  static fs::path mirror() { return SvnWorld::get().home() / ".config" / "zolvar" / "svn-servers"; }

  IProxy* proxy = nullptr;
};

TEST_F(Proxy, SetWritesTheMirrorAndGetReadsItBack) {
  int32_t port = 0, timeout = 0;
  EXPECT_FALSE(proxy->GetProxy(nullptr, &port, nullptr, nullptr, &timeout));
  EXPECT_EQ(port, 0);

  ASSERT_TRUE(proxy->SetProxy(u"proxy1", 8080, u"", u"", 0));
  EXPECT_EQ(readFile(mirror()), "[global]\r\nhttp-proxy-host = proxy1\r\nhttp-proxy-port = 8080\r\nhttp-timeout = 60\r\n");
  EXPECT_EQ(fs::status(mirror()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  EXPECT_TRUE(proxy->GetProxy(nullptr, &port, nullptr, nullptr, &timeout));
  EXPECT_EQ(port, 8080);
  EXPECT_EQ(timeout, 60);

  // Another object of the same session sees the same settings.
  IProxy* other = b.CreateProxyObject(s);
  EXPECT_TRUE(other->GetProxy(nullptr, &port, nullptr, nullptr, &timeout));
  b.DestroyProxyObject(other);

  const char16_t* servers = proxy->GetServersFilePath();
  ASSERT_NE(servers, nullptr);
  EXPECT_EQ(utf8(servers), (SvnWorld::get().configDir() / "servers").string());
}

// Without a password store no file keeps the proxy password, neither in clear nor under a key.
TEST_F(Proxy, WithoutAStoreNoFileKeepsThePassword) {
  ASSERT_TRUE(proxy->SetProxy(u"proxy2", 3128, u"pat", u"proxy-Secr3t", 45));
  std::string text = readFile(mirror());
  EXPECT_EQ(text.find("http-proxy-password"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(mirror().parent_path() / "svn-credentials.key"));
  EXPECT_EQ(run("grep -rlF -e proxy-Secr3t " + quote(SvnWorld::get().home()), false), "");
  EXPECT_NE(text.find("http-proxy-username = pat\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("http-timeout = 45\r\n"), std::string::npos) << text;
}

TEST_F(Proxy, ClearLeavesOnlyDefaultsInTheMirrorAndNoProxyInTheServersFile) {
  fs::path servers = SvnWorld::get().configDir() / "servers";
  std::string original = readFile(servers);
  writeFile(servers, "[groups]\n[global]\nhttp-proxy-host = old\nhttp-proxy-port = 1\nhttp-compression = yes\n");
  SvnSessionHandle fresh = b.Init();
  IProxy* p = b.CreateProxyObject(fresh);
  ASSERT_TRUE(p->SetProxy(u"proxy3", 8080, u"u", u"pw", 10));
  EXPECT_TRUE(p->ClearProxy());
  EXPECT_EQ(readFile(mirror()), "[global]\r\nhttp-proxy-port = 80\r\nhttp-timeout = 60\r\n");
  std::string written = readFile(servers);
  EXPECT_EQ(written.find("http-proxy"), std::string::npos) << written;
  // Only the proxy options go; the rest of the user's file stays byte for byte.
  EXPECT_EQ(written, "[groups]\n[global]\nhttp-compression = yes\n");
  b.DestroyProxyObject(p);
  b.UnInit(fresh);
  writeFile(servers, original);
}

// Subversion reads option names without regard to case: an option written in other capitals is
// the same option, for svn and for the connector, and clearing removes it too.
TEST_F(Proxy, ClearRemovesOptionsWrittenInOtherCapitals) {
  int proxyPort = freePort();
  Server proxyServer({"/usr/bin/python3", "-m", "http.server", std::to_string(proxyPort), "--bind", "127.0.0.1"},
                     proxyPort);
  ASSERT_TRUE(proxyServer.running());
  fs::path servers = SvnWorld::get().configDir() / "servers";
  std::string original = readFile(servers);
  writeFile(servers, "[GLOBAL]\nHTTP-PROXY-HOST = 127.0.0.1\nHttp-Proxy-Port = " + std::to_string(proxyPort) +
                         "\nHTTP-proxy-username = u\n  continued\nHTTP-TIMEOUT = 9\nhttp-compression = yes\n");
  std::string target = "http://127.0.0.1:" + std::to_string(freePort()) + "/repo";
  auto svnLs = [&] { return run("svn ls --non-interactive " + target + " 2>&1", false); };
  // The proxy answers (501) instead of the closed port.
  ASSERT_EQ(svnLs().find("Connection refused"), std::string::npos) << svnLs();

  EXPECT_TRUE(proxy->ClearProxy());
  EXPECT_EQ(readFile(servers), "[GLOBAL]\nhttp-compression = yes\n");
  EXPECT_NE(svnLs().find("Connection refused"), std::string::npos) << svnLs();
  writeFile(servers, original);
}

TEST_F(Proxy, NumbersThatAreNoNumbersReadAsZero) {
  writeFile(mirror(), "[global]\nhttp-proxy-host = p\nhttp-proxy-port = abc\nhttp-timeout = 12s\n");
  int32_t port = -1, timeout = -1;
  EXPECT_TRUE(proxy->GetProxy(nullptr, &port, nullptr, nullptr, &timeout));
  EXPECT_EQ(port, 0);
  EXPECT_EQ(timeout, 12);
  writeFile(mirror(), "[global]\nhttp-proxy-port = 81\n");
  EXPECT_FALSE(proxy->GetProxy(nullptr, &port, nullptr, nullptr, &timeout));
  EXPECT_EQ(port, 0);
}

}  // namespace
