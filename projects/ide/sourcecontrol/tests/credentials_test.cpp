// Credentials against svnserve on 127.0.0.1 with a password file and an authz file, and passwords
// kept in Subversion's own store: a GnuPG agent of the suite's own (a folder of its own, presets
// allowed), stopped when the suite ends.
#include <stdlib.h>

#include <regex>

#include "../PasswordProtection.h"
#include "Fixture.h"
#include "Server.h"
#include "ServedRepository.h"
#include "Session.h"

namespace {

constexpr const char* kAlicePassword = ServedRepository::kAlicePassword;
constexpr const char* kBobPassword = ServedRepository::kBobPassword;

class Svnserve : public Session {
protected:
  static void SetUpTestSuite() {
    SvnWorld& world = SvnWorld::get();
    served = new ServedRepository("served");
    fs::path gnupg = world.root() / "gnupg";
    fs::create_directories(gnupg);
    fs::permissions(gnupg, fs::perms::owner_all);
    writeFile(gnupg / "gpg-agent.conf", fixture("gpg-agent.conf"));
    setenv("GNUPGHOME", gnupg.c_str(), 1);
    run("gpg-agent --daemon --homedir " + quote(gnupg) + " > /dev/null");
    useStores("gpg-agent");
  }
  static void TearDownTestSuite() {
    useStores("");
    run("gpgconf --kill gpg-agent", false);
    unsetenv("GNUPGHOME");
    delete served;
  }
  static void useStores(const std::string& stores) {
    writeFile(SvnWorld::get().configDir() / "config", "[auth]\npassword-stores = " + stores + "\n");
  }
  // What GnuPG's agent holds for a realm, asked without a prompt.
  static std::string inAgent(const std::string& realmString) {
    return run("gpg-connect-agent 'GET_PASSPHRASE --data --no-ask " + md5(realmString) + " X P D' /bye", false);
  }
  static fs::path zolvar() { return SvnWorld::get().home() / ".config" / "zolvar"; }
  std::string url() const { return served->url(); }
  std::string realm() const { return served->realm(); }
  std::string cacheEntry() { return served->cacheEntry(); }

  static ServedRepository* served;
};

ServedRepository* Svnserve::served = nullptr;

TEST_F(Svnserve, WrongThenRightPasswordAndTheCacheAnswersLater) {
  ASSERT_TRUE(served->running());
  run("svn auth --remove '" + realm() + "'", false);
  // The session could not be opened (170013) because authorization failed.
  int32_t code = b.List(s, u16(url()).c_str(), u"alice", u"wrong");
  EXPECT_EQ(code, 170013) << utf8(lastError(s));
  // The message carries the causes below "Unable to connect", as svn prints them.
  std::string why = utf8(lastError(s));
  EXPECT_EQ(why.rfind("Unable to connect to a repository at URL", 0), 0u) << why;
  EXPECT_NE(why.find("\nAuthentication error from server: Password incorrect"), std::string::npos) << why;
  EXPECT_EQ(cacheEntry(), "");

  ASSERT_EQ(b.List(s, u16(url()).c_str(), u"alice", u16(kAlicePassword).c_str()), 0) << utf8(lastError(s));
  std::string entry = cacheEntry();
  EXPECT_NE(entry.find("Username: alice"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Password cache: gpg-agent"), std::string::npos) << entry;
  EXPECT_EQ(entry.find(kAlicePassword), std::string::npos) << entry;
  EXPECT_NE(entry.find(realm() + " zolvar test"), std::string::npos) << entry;

  // Subversion's own client reads what the connector cached, and no file of the home holds it.
  run("svn ls --non-interactive " + url());
  EXPECT_EQ(run("grep -rlF -e '" + std::string(kAlicePassword) + "' " + quote(SvnWorld::get().home()), false), "");

  // A new session has only the cache to answer the server with.
  SvnSessionHandle later = b.Init();
  fs::path wc = SvnWorld::get().fresh("served-wc");
  ASSERT_EQ(b.CheckOut(later, u16(url()).c_str(), text(wc).c_str(), nullptr, nullptr), 0) << utf8(lastError(later));

  int32_t urlLength = 0, userLength = 0, passwordLength = 0;
  ASSERT_EQ(b.GetServerInfo(later, text(wc).c_str(), nullptr, &urlLength, nullptr, &userLength, nullptr,
                            &passwordLength), 0) << utf8(lastError(later));
  std::u16string found(static_cast<size_t>(urlLength), u' '), user(static_cast<size_t>(userLength), u' '),
      password(static_cast<size_t>(passwordLength), u' ');
  b.GetServerInfo(later, text(wc).c_str(), found.data(), nullptr, user.data(), nullptr, password.data(), nullptr);
  EXPECT_EQ(utf8(found), url());
  EXPECT_EQ(utf8(user), "alice");
  EXPECT_EQ(utf8(password), kAlicePassword);

  std::u16string user2(32, u' '), password2(32, u' ');
  int32_t length2 = 0;
  EXPECT_TRUE(b.ReadAuthData(later, text(wc).c_str(), nullptr, &length2, nullptr, nullptr));
  EXPECT_EQ(length2, 5);
  EXPECT_TRUE(b.ReadAuthData(later, text(wc).c_str(), user2.data(), nullptr, password2.data(), nullptr));
  EXPECT_EQ(utf8(user2.c_str()), "alice");
  EXPECT_EQ(utf8(password2.c_str()), kAlicePassword);

  writeFile(wc / "by-alice.srw", "a");
  Paths paths{wc / "by-alice.srw"};
  ASSERT_EQ(b.Add(later, paths.data(), paths.size(), nullptr, nullptr), 0);
  EXPECT_EQ(b.Commit(later, paths.data(), paths.size(), u"alice", false, nullptr, nullptr), 0)
      << utf8(lastError(later));
  b.UnInit(later);

  // Listing again with the same credentials keeps the entry.
  ASSERT_EQ(b.List(s, u16(url()).c_str(), u"alice", u16(kAlicePassword).c_str()), 0);
  EXPECT_NE(cacheEntry().find("Username: alice"), std::string::npos);
}

// Without a store that takes it the password is not kept at all (and never in clear): the user
// name is remembered and the password asked again.
TEST_F(Svnserve, WithoutAStoreNoPasswordIsKept) {
  run("svn auth --remove '" + realm() + "'", false);
  useStores("");
  SvnSessionHandle storeless = b.Init();
  ASSERT_EQ(b.List(storeless, u16(url()).c_str(), u"alice", u16(kAlicePassword).c_str()), 0)
      << utf8(lastError(storeless));
  std::string entry = cacheEntry();
  EXPECT_NE(entry.find("Username: alice"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("Password cache"), std::string::npos) << entry;
  EXPECT_EQ(run("grep -rlF -e '" + std::string(kAlicePassword) + "' " + quote(SvnWorld::get().home()), false), "");
  b.UnInit(storeless);
  useStores("gpg-agent");
}

// An entry cached by the earlier key-file scheme: its password moves into the store the user's
// configuration names, or is dropped where there is none, and the old protected text is gone.
TEST_F(Svnserve, KeyFileEntriesMoveToTheStoreOnFirstRead) {
  fs::path wc = SvnWorld::get().fresh("served-keyfile");
  run("svn co -q --non-interactive --no-auth-cache --username alice --password " + std::string(kAlicePassword) +
      " " + url() + " " + quote(wc));
  fs::path entry;
  auto writeOldEntry = [&] { entry = writeKeyFileEntry(served->realmString(), "alice", kAlicePassword); };
  auto readAuth = [&](SvnSessionHandle session) {
    std::u16string user(32, u'\0'), password(32, u'\0');
    EXPECT_TRUE(b.ReadAuthData(session, text(wc).c_str(), user.data(), nullptr, password.data(), nullptr));
    return std::make_pair(utf8(user.c_str()), utf8(password.c_str()));
  };

  writeOldEntry();
  EXPECT_EQ(readAuth(s), std::make_pair(std::string("alice"), std::string(kAlicePassword)));
  std::string moved = readFile(entry);
  EXPECT_EQ(moved.find("zv-keyfile"), std::string::npos) << moved;
  EXPECT_EQ(moved.find("K 8\npassword\n"), std::string::npos) << moved;
  EXPECT_NE(cacheEntry().find("Password cache: gpg-agent"), std::string::npos) << cacheEntry();
  // Subversion's own client now finds the password where it looks for it.
  run("svn ls --non-interactive " + url());
  SvnSessionHandle later = b.Init();
  EXPECT_EQ(readAuth(later), std::make_pair(std::string("alice"), std::string(kAlicePassword)));
  b.UnInit(later);

  // Without a store the password is answered this once and not kept.
  useStores("");
  writeOldEntry();
  SvnSessionHandle storeless = b.Init();
  EXPECT_EQ(readAuth(storeless), std::make_pair(std::string("alice"), std::string(kAlicePassword)));
  std::string dropped = readFile(entry);
  EXPECT_EQ(dropped.find("zv-keyfile"), std::string::npos) << dropped;
  EXPECT_EQ(dropped.find("K 8\npassword\n"), std::string::npos) << dropped;
  EXPECT_NE(dropped.find("alice"), std::string::npos) << dropped;
  EXPECT_EQ(readAuth(storeless), std::make_pair(std::string("alice"), std::string()));
  b.UnInit(storeless);
  useStores("gpg-agent");
}

// On the first use of a store every entry of the key-file scheme moves, also those of servers the
// connector never contacts, and then nothing needs the key file: it goes.
TEST_F(Svnserve, EveryKeyFileEntryMovesAndTheKeyFileGoes) {
  fs::path wc = SvnWorld::get().fresh("served-keyfile-all");
  run("svn co -q --non-interactive --no-auth-cache --username alice --password " + std::string(kAlicePassword) +
      " " + url() + " " + quote(wc));
  const std::string elsewhere = "<svn://elsewhere.example:3690> other server";
  for (const char* stores : {"gpg-agent", ""}) {
    SCOPED_TRACE(std::string("stores: ") + stores);
    useStores(stores);
    writeKeyFileEntry(served->realmString(), "alice", kAlicePassword);
    fs::path other = writeKeyFileEntry(elsewhere, "olga", "olga-Secr3t");
    ASSERT_TRUE(fs::exists(zolvar() / "svn-credentials.key"));

    SvnSessionHandle session = b.Init();
    std::u16string user(32, u'\0'), password(32, u'\0');
    EXPECT_TRUE(b.ReadAuthData(session, text(wc).c_str(), user.data(), nullptr, password.data(), nullptr));
    EXPECT_EQ(utf8(password.c_str()), kAlicePassword);
    b.UnInit(session);

    std::string moved = readFile(other);
    EXPECT_EQ(moved.find("zv-keyfile"), std::string::npos) << moved;
    EXPECT_EQ(moved.find("K 8\npassword\n"), std::string::npos) << moved;
    EXPECT_NE(moved.find("olga"), std::string::npos) << moved;
    if (*stores) {
      EXPECT_NE(moved.find("gpg-agent"), std::string::npos) << moved;
      EXPECT_NE(inAgent(elsewhere).find("D olga-Secr3t"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(zolvar() / "svn-credentials.key"));
    fs::remove(other);
  }
  useStores("gpg-agent");
}

// A proxy password that the earlier form of the mirror kept under the key file moves to the store
// the first time the mirror is read (or is dropped where there is none), and the key file goes.
TEST_F(Svnserve, KeyFileProxyPasswordMovesToTheStoreOnFirstRead) {
  const std::string realm = "<zolvar:http-proxy> HTTP proxy of the Subversion connector";
  for (const char* stores : {"gpg-agent", ""}) {
    SCOPED_TRACE(std::string("stores: ") + stores);
    useStores(stores);
    run("gpg-connect-agent 'CLEAR_PASSPHRASE --mode=normal " + md5(realm) + "' /bye", false);
    std::string stored;
    ASSERT_TRUE(vcs::protectPassword("proxy-Old1", stored));
    writeFile(zolvar() / "svn-servers", "[global]\r\nhttp-proxy-host = 127.0.0.1\r\nhttp-proxy-port = 3128\r\n"
                                        "http-proxy-username = pat\r\nhttp-proxy-password-zv-keyfile = " + stored +
                                        "\r\nhttp-timeout = 60\r\n");

    SvnSessionHandle session = b.Init();
    IProxy* proxy = b.CreateProxyObject(session);
    int32_t port = 0, timeout = 0;
    EXPECT_TRUE(proxy->GetProxy(nullptr, &port, nullptr, nullptr, &timeout));
    EXPECT_EQ(port, 3128);
    b.DestroyProxyObject(proxy);
    b.UnInit(session);

    std::string mirror = readFile(zolvar() / "svn-servers");
    EXPECT_EQ(mirror.find("zv-keyfile"), std::string::npos) << mirror;
    EXPECT_NE(mirror.find("http-proxy-username = pat\r\n"), std::string::npos) << mirror;
    if (*stores) {
      EXPECT_NE(mirror.find("http-proxy-password-store = gpg-agent\r\n"), std::string::npos) << mirror;
      EXPECT_NE(inAgent(realm).find("D proxy-Old1"), std::string::npos);
    } else {
      EXPECT_EQ(mirror.find("http-proxy-password"), std::string::npos) << mirror;
    }
    EXPECT_FALSE(fs::exists(zolvar() / "svn-credentials.key"));
  }
  fs::remove(zolvar() / "svn-servers");
  useStores("gpg-agent");
}

// The proxy password goes to the same store as login passwords: no key file, nothing in clear,
// and a later session still hands it to the proxy.
TEST_F(Svnserve, ProxyPasswordIsKeptInTheStore) {
  fs::path zolvar = Svnserve::zolvar();
  fs::remove(zolvar / "svn-credentials.key");
  IProxy* proxy = b.CreateProxyObject(s);
  ASSERT_TRUE(proxy->SetProxy(u"127.0.0.1", 1, u"pat", u"proxy-Secr3t", 0));
  b.DestroyProxyObject(proxy);
  std::string mirror = readFile(zolvar / "svn-servers");
  EXPECT_NE(mirror.find("http-proxy-password-store = gpg-agent\r\n"), std::string::npos) << mirror;
  EXPECT_EQ(mirror.find("zv-keyfile"), std::string::npos) << mirror;
  EXPECT_FALSE(fs::exists(zolvar / "svn-credentials.key"));
  EXPECT_EQ(run("grep -rlF -e proxy-Secr3t " + quote(SvnWorld::get().home()), false), "");

  // The mirror names the proxy's real port now; a new session applies it before its listing.
  int port = freePort();
  fs::path record = SvnWorld::get().root() / "proxy-record";
  Server recorder({"/usr/bin/python3", (fs::path(ZV_TEST_SOURCE_DIR) / "fixtures" / "proxy_recorder.py").string(),
                   std::to_string(port), record.string()},
                  port);
  ASSERT_TRUE(recorder.running());
  std::string text = readFile(zolvar / "svn-servers");
  text.replace(text.find("http-proxy-port = 1\r\n"), 21, "http-proxy-port = " + std::to_string(port) + "\r\n");
  writeFile(zolvar / "svn-servers", text);
  SvnSessionHandle later = b.Init();
  std::string target = "http://127.0.0.1:" + std::to_string(freePort()) + "/repo";
  b.List(later, u16(target).c_str(), u"", u"");
  b.UnInit(later);
  // "pat:proxy-Secr3t" in Base64
  EXPECT_NE(readFile(record).find("Basic cGF0OnByb3h5LVNlY3IzdA=="), std::string::npos) << readFile(record);

  // Cleared, the password leaves the agent too, and its cache entry names no store.
  std::string realm = "<zolvar:http-proxy> HTTP proxy of the Subversion connector";
  EXPECT_NE(inAgent(realm).find("D proxy-Secr3t"), std::string::npos);
  IProxy* clear = b.CreateProxyObject(s);
  EXPECT_TRUE(clear->ClearProxy());
  b.DestroyProxyObject(clear);
  EXPECT_EQ(inAgent(realm).find("proxy-Secr3t"), std::string::npos);
  std::string entry = run("svn auth '" + realm + "'", false);
  EXPECT_NE(entry.find("Credential kind: svn.simple"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("Password cache"), std::string::npos) << entry;
}

TEST_F(Svnserve, ReadOnlyUserIsRefusedOnCommit) {
  fs::path wc = SvnWorld::get().fresh("served-bob");
  ASSERT_EQ(b.List(s, u16(url()).c_str(), u"bob", u16(kBobPassword).c_str()), 0) << utf8(lastError(s));
  ASSERT_EQ(b.CheckOut(s, u16(url()).c_str(), text(wc).c_str(), nullptr, nullptr), 0) << utf8(lastError(s));
  writeFile(wc / "by-bob.srw", "b");
  Paths paths{wc / "by-bob.srw"};
  ASSERT_EQ(b.Add(s, paths.data(), paths.size(), nullptr, nullptr), 0);
  int32_t code = b.Commit(s, paths.data(), paths.size(), u"bob", false, nullptr, nullptr);
  EXPECT_EQ(code, 170001) << utf8(lastError(s));
  std::string why = utf8(lastError(s));
  EXPECT_EQ(why.rfind("Commit failed (details follow):\n", 0), 0u) << why;
  EXPECT_NE(why.find("\nAuthorization failed"), std::string::npos) << why;
  EXPECT_EQ(run("svn ls " + url() + " --username alice --password " + kAlicePassword).find("by-bob"),
            std::string::npos);
}

TEST_F(Svnserve, SetServerInfoSwitchesTheWorkingCopy) {
  run("svn mkdir -q -m branch --username alice --password " + std::string(kAlicePassword) + " " +
      served->url("branch"));
  fs::path wc = SvnWorld::get().fresh("served-switch");
  ASSERT_EQ(b.List(s, u16(url()).c_str(), u"alice", u16(kAlicePassword).c_str()), 0);
  ASSERT_EQ(b.CheckOut(s, u16(url()).c_str(), text(wc).c_str(), nullptr, nullptr), 0);
  std::string branch = served->url("branch");
  ASSERT_EQ(b.SetServerInfo(s, text(wc).c_str(), u16(branch).c_str(), u"alice", u16(kAlicePassword).c_str()), 0)
      << utf8(lastError(s));
  EXPECT_NE(run("svn info " + quote(wc)).find("URL: " + branch), std::string::npos);
}

using Realms = Session;

// The realm of a working copy comes from its repository URL alone, with the scheme's port when the
// URL names none.
TEST_F(Realms, CachedEntryIsFoundUnderTheRealmOfTheWorkingCopy) {
  std::string url = SvnWorld::get().makeRepository("realms", {{"a.srw", "a"}}) + "/trunk";
  struct Case {
    std::string root;
    std::string realm;
  } cases[] = {
    {"svn://build.example", "<svn://build.example:3690> r"},
    {"https://build.example/svn", "<https://build.example:443> r"},
    {"http://build.example:8080/svn", "<http://build.example:8080> r"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    fs::path wc = SvnWorld::get().checkout(url, "realm-wc" + std::to_string(++n));
    run("/usr/bin/python3 -c \"import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); "
        "c.execute('update REPOSITORY set root=?', (sys.argv[2],)); c.commit()\" " + quote(wc / ".svn" / "wc.db") +
        " " + c.root);
    // An entry as Subversion's own client writes it, with the password in clear.
    std::string file = run("printf '%s' '" + c.realm + "' | md5sum | cut -c1-32");
    file.pop_back();
    writeFile(SvnWorld::get().configDir() / "auth" / "svn.simple" / file,
              "K 8\nusername\nV 4\ncarl\nK 8\npassword\nV 3\npw1\nK 8\npasstype\nV 6\nsimple\nK 15\n"
              "svn:realmstring\nV " + std::to_string(c.realm.size()) + "\n" + c.realm + "\nEND\n");
    std::u16string user(16, u'\0'), password(16, u'\0');
    EXPECT_TRUE(b.ReadAuthData(s, text(wc).c_str(), user.data(), nullptr, password.data(), nullptr));
    EXPECT_EQ(utf8(user.c_str()), "carl");
    EXPECT_EQ(utf8(password.c_str()), "pw1");
    fs::remove(SvnWorld::get().configDir() / "auth" / "svn.simple" / file);
  }
  // A file:// working copy has no realm: no answer, and no entry under an empty realm.
  fs::path local = SvnWorld::get().checkout(url, "realm-local");
  int32_t userLength = 9;
  EXPECT_TRUE(b.ReadAuthData(s, text(local).c_str(), nullptr, &userLength, nullptr, nullptr));
  EXPECT_EQ(userLength, 0);
  EXPECT_EQ(b.List(s, u16(url).c_str(), u"nobody", u"pw"), 0);
  EXPECT_EQ(run("svn auth", false).find("nobody"), std::string::npos);
}

}  // namespace
