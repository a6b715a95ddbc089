// http:// repositories through Apache with mod_dav_svn and Basic authentication, directly and through
// tinyproxy; and no password in clear anywhere afterwards.
//
// The proxy asks for no credentials of its own: tinyproxy answers 407 and closes the connection
// without reading the request body Subversion is still sending, which Subversion sees as a reset
// connection. The proxy password is still set, applied and stored as the IDE would.
#include <unistd.h>

#include "Fixture.h"
#include "Server.h"
#include "Session.h"

namespace {

constexpr const char* kHttpPassword = "http-Secr3t";
constexpr const char* kProxyPassword = "px-Secret9";

class Http : public Session {
protected:
  static void SetUpTestSuite() {
    SvnWorld& world = SvnWorld::get();
    fs::path base = world.fresh("http");
    fs::create_directories(base);
    repo = new fs::path(base / "repo");
    run("svnadmin create " + quote(*repo));
    run("svn mkdir -q -m trunk file://" + repo->string() + "/trunk");
    run("htpasswd -bc " + quote(base / "htpasswd") + " alice " + kHttpPassword);
    // The servers drop their rights to nobody: let them write the repository and their logs.
    run("chmod -R a+rwX " + quote(base) + " && chmod a+x " + quote(world.root()));
    apachePort = freePort();
    writeFile(base / "httpd.conf", fixture("httpd.conf.in", {{"PORT", std::to_string(apachePort)},
                                                             {"BASE", base.string()},
                                                             {"REPO", repo->string()}}));
    apache = new Server({"/usr/sbin/apache2", "-X", "-f", (base / "httpd.conf").string()}, apachePort);

    proxyPort = freePort();
    proxyLog = new fs::path(base / "tinyproxy.log");
    writeFile(*proxyLog, "");
    run("chmod a+rw " + quote(*proxyLog));
    writeFile(base / "tinyproxy.conf",
              fixture("tinyproxy.conf.in", {{"PORT", std::to_string(proxyPort)}, {"LOG", proxyLog->string()}}));
    proxy = new Server({"tinyproxy", "-d", "-c", (base / "tinyproxy.conf").string()}, proxyPort);
  }
  static void TearDownTestSuite() {
    delete proxy;
    delete apache;
    delete repo;
    delete proxyLog;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(apachePort) + "/svn/trunk"; }
  // Requests the proxy passed on to the repository's server.
  int proxiedRequests() const {
    std::string log = readFile(*proxyLog), target = "127.0.0.1:" + std::to_string(apachePort);
    int n = 0;
    for (size_t at = log.find(target); at != std::string::npos; at = log.find(target, at + 1))
      ++n;
    return n;
  }

  static fs::path* repo;
  static fs::path* proxyLog;
  static int apachePort, proxyPort;
  static Server *apache, *proxy;
};

fs::path* Http::repo = nullptr;
fs::path* Http::proxyLog = nullptr;
int Http::apachePort = 0;
int Http::proxyPort = 0;
Server* Http::apache = nullptr;
Server* Http::proxy = nullptr;

TEST_F(Http, CheckOutAndCommitDirectlyThroughTheProxyAndDirectlyAgain) {
  ASSERT_TRUE(apache->running());
  ASSERT_TRUE(proxy->running());
  std::string local = "file://" + repo->string() + "/trunk";
  EXPECT_NE(b.List(s, u16(url()).c_str(), u"alice", u"wrong"), 0);
  // A wrong password goes to the server three times at the most: the first try and two retries.
  std::string log = readFile(SvnWorld::get().root() / "http" / "error.log");
  size_t refusals = 0;
  for (size_t at = log.find("Password Mismatch"); at != std::string::npos; at = log.find("Password Mismatch", at + 1))
    ++refusals;
  EXPECT_EQ(refusals, 3u) << log;
  ASSERT_EQ(b.List(s, u16(url()).c_str(), u"alice", u16(kHttpPassword).c_str()), 0) << utf8(lastError(s));

  fs::path wc = SvnWorld::get().fresh("http-wc");
  ASSERT_EQ(b.CheckOut(s, u16(url()).c_str(), text(wc).c_str(), nullptr, nullptr), 0) << utf8(lastError(s));
  writeFile(wc / "direct.srw", "d");
  Paths direct{wc / "direct.srw"};
  ASSERT_EQ(b.Add(s, direct.data(), direct.size(), nullptr, nullptr), 0);
  ASSERT_EQ(b.Commit(s, direct.data(), direct.size(), u"direct", false, nullptr, nullptr), 0) << utf8(lastError(s));
  EXPECT_EQ(run("svn ls " + local), "direct.srw\n");
  EXPECT_EQ(proxiedRequests(), 0);

  IProxy* settings = b.CreateProxyObject(s);
  ASSERT_TRUE(settings->SetProxy(u"127.0.0.1", proxyPort, u"pxuser", u16(kProxyPassword).c_str(), 30));
  writeFile(wc / "proxied.srw", "p");
  Paths proxied{wc / "proxied.srw"};
  ASSERT_EQ(b.Add(s, proxied.data(), proxied.size(), nullptr, nullptr), 0);
  ASSERT_EQ(b.Commit(s, proxied.data(), proxied.size(), u"proxied", false, nullptr, nullptr), 0)
      << utf8(lastError(s));
  fs::path wc2 = SvnWorld::get().fresh("http-wc2");
  ASSERT_EQ(b.CheckOut(s, u16(url()).c_str(), text(wc2).c_str(), nullptr, nullptr), 0) << utf8(lastError(s));
  EXPECT_TRUE(fs::exists(wc2 / "proxied.srw"));
  int throughProxy = proxiedRequests();
  EXPECT_GT(throughProxy, 0);

  ASSERT_TRUE(settings->ClearProxy());
  b.DestroyProxyObject(settings);
  writeFile(wc2 / "proxied.srw", "changed");
  Paths again{wc2 / "proxied.srw"};
  ASSERT_EQ(b.Commit(s, again.data(), again.size(), u"direct again", false, nullptr, nullptr), 0)
      << utf8(lastError(s));
  EXPECT_EQ(b.Update(s, text(wc).c_str(), nullptr, nullptr), 0) << utf8(lastError(s));
  EXPECT_EQ(readFile(wc / "proxied.srw"), "changed");
  EXPECT_EQ(proxiedRequests(), throughProxy);
}

// Run after the others: every password they used must be nowhere in clear.
TEST_F(Http, NoPasswordInClearInTheConfigurationTheMirrorOrTheLogs) {
  SvnWorld& world = SvnWorld::get();
  for (const char* secret : {kHttpPassword, kProxyPassword, "alice-S3cret!", "bob-Passw0rd", "proxy-Secr3t"}) {
    std::string found = run("grep -rlF -e '" + std::string(secret) + "' " + quote(world.home()) + " " +
                                quote(world.root() / "http" / "error.log") + " " + quote(*proxyLog),
                            false);
    EXPECT_EQ(found, "") << secret;
  }
  EXPECT_TRUE(fs::exists(world.home() / ".config" / "zolvar" / "svn-servers"));
  EXPECT_TRUE(fs::exists(world.configDir() / "auth" / "svn.simple"));
}

}  // namespace
