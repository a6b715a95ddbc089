// Passwords kept in the GNOME keyring, the store Subversion's own client reads through libsecret.
// The program runs on a private session bus of its own (no service started on demand) with a
// keyring daemon unlocked by a test password; both are started here and stopped by their process
// ids. Where either cannot start, the program answers 77 (skipped) and says why.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "../PasswordProtection.h"
#include "Fixture.h"
#include "ServedRepository.h"
#include "Session.h"

// What libsecret allocates on GLib's D-Bus thread lives until the process ends. Those libraries
// keep no frame pointers: only the slow unwinder finds GLib's frames to tell their blocks apart.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libgio-2.0.so\n"; }

namespace {

constexpr const char* kKeyringPassword = "keyring-unlock-pw";

// The private bus and the keyring daemon on it.
class KeyringSession : public ::testing::Environment {
public:
  void SetUp() override {
    SvnWorld& world = SvnWorld::get();
    fs::path runtime = world.root() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_DATA_HOME", (world.home() / ".local" / "share").c_str(), 1);
    for (const char* program : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon", "secret-tool"})
      if (run(std::string("command -v ") + program, false).empty())
        skip(std::string(program) + " is not installed");

    fs::path config = world.root() / "session-bus.conf";
    writeFile(config, fixture("session-bus.conf", {{"DIR", runtime.string()}}));
    std::string bus = run("dbus-daemon --fork --config-file=" + quote(config) + " --print-address=1 --print-pid=1");
    size_t newline = bus.find('\n');
    if (newline == std::string::npos || std::sscanf(bus.c_str() + newline + 1, "%d", &busPid_) != 1)
      skip("the session bus did not start: " + bus);
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.substr(0, newline).c_str(), 1);

    // The first call unlocks (and makes) the login keyring; the second has the daemon offer its
    // secrets service on the bus.
    std::string keyring =
        run(std::string("printf '%s' '") + kKeyringPassword + "' | gnome-keyring-daemon --unlock --components=secrets",
            false) +
        run("gnome-keyring-daemon --start --components=secrets", false);
    std::string owner = run("dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus "
                            "/org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID "
                            "string:org.freedesktop.secrets", false);
    if (std::sscanf(owner.c_str(), " uint32 %d", &keyringPid_) != 1)
      skip("the keyring daemon did not start on the session bus: " + keyring + owner);
  }
  void TearDown() override { stop(); }

private:
  [[noreturn]] void skip(const std::string& why) {
    std::fprintf(stderr, "skipped: %s\n", why.c_str());
    stop();
    std::exit(77);
  }
  void stop() {
    for (int* pid : {&keyringPid_, &busPid_}) {
      if (*pid > 0)
        kill(*pid, SIGTERM);
      *pid = 0;
    }
  }
  int busPid_ = 0;
  int keyringPid_ = 0;
};

::testing::Environment* const keyringSession = ::testing::AddGlobalTestEnvironment(new KeyringSession);

class Keyring : public Session {
protected:
  static void SetUpTestSuite() { served = new ServedRepository("keyring"); }
  static void TearDownTestSuite() {
    useStores("");
    delete served;
  }
  static void useStores(const std::string& stores) {
    writeFile(SvnWorld::get().configDir() / "config", "[auth]\npassword-stores = " + stores + "\n");
  }
  // What the keyring holds for a user of the server, as Subversion's client files it.
  static std::string inKeyring(const std::string& user) {
    return run("secret-tool lookup domain '" + served->realmString() + "' user " + user, false);
  }
  static std::string grepHome(const std::string& secret) {
    return run("grep -rlF -e '" + secret + "' " + quote(SvnWorld::get().home()), false);
  }

  static ServedRepository* served;
};

ServedRepository* Keyring::served = nullptr;

// The keyring is used where the configuration names it, also after a store that is not running.
TEST_F(Keyring, PasswordIsKeptInTheKeyringAndSubversionReadsIt) {
  ASSERT_TRUE(served->running());
  std::string url = served->url();
  for (const char* stores : {"gnome-keyring", "gpg-agent,gnome-keyring"}) {
    SCOPED_TRACE(stores);
    useStores(stores);
    run("svn auth --remove '" + served->realm() + "'", false);
    run("secret-tool clear domain '" + served->realmString() + "' user alice", false);
    SvnSessionHandle login = b.Init();
    ASSERT_EQ(b.List(login, u16(url).c_str(), u"alice", u16(ServedRepository::kAlicePassword).c_str()), 0)
        << utf8(lastError(login));
    b.UnInit(login);

    std::string entry = served->cacheEntry();
    EXPECT_NE(entry.find("Username: alice"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Password cache: gnome-keyring"), std::string::npos) << entry;
    EXPECT_EQ(entry.find(ServedRepository::kAlicePassword), std::string::npos) << entry;
    EXPECT_EQ(inKeyring("alice"), ServedRepository::kAlicePassword);
    // The keyring's own file is encrypted: no file of the home holds the password.
    EXPECT_EQ(grepHome(ServedRepository::kAlicePassword), "");
    // Subversion's own client reads it without asking.
    run("svn ls --non-interactive " + url);

    // A later session answers the server and the IDE from the keyring alone.
    SvnSessionHandle later = b.Init();
    fs::path wc = SvnWorld::get().fresh("keyring-wc");
    ASSERT_EQ(b.CheckOut(later, u16(url).c_str(), text(wc).c_str(), nullptr, nullptr), 0) << utf8(lastError(later));
    std::u16string user(32, u'\0'), password(32, u'\0');
    EXPECT_TRUE(b.ReadAuthData(later, text(wc).c_str(), user.data(), nullptr, password.data(), nullptr));
    EXPECT_EQ(utf8(user.c_str()), "alice");
    EXPECT_EQ(utf8(password.c_str()), ServedRepository::kAlicePassword);
    b.UnInit(later);
  }
}

// The latest login answers from then on, and logging in again adds nothing beside what is kept.
TEST_F(Keyring, LatestLoginAnswersAndNothingIsDuplicated) {
  useStores("gnome-keyring");
  std::string url = served->url();
  for (const auto& [user, password] : {std::pair{u"alice", ServedRepository::kAlicePassword},
                                       std::pair{u"bob", ServedRepository::kBobPassword},
                                       std::pair{u"alice", ServedRepository::kAlicePassword}})
    ASSERT_EQ(b.List(s, u16(url).c_str(), user, u16(password).c_str()), 0) << utf8(lastError(s));
  EXPECT_NE(served->cacheEntry().find("Username: alice"), std::string::npos);
  EXPECT_EQ(inKeyring("alice"), ServedRepository::kAlicePassword);
  std::string all = run("secret-tool search --all domain '" + served->realmString() + "' user alice", false);
  size_t entries = 0;
  for (size_t at = all.find("secret = "); at != std::string::npos; at = all.find("secret = ", at + 1))
    ++entries;
  EXPECT_EQ(entries, 1u) << all;
}

// Entries that an earlier version kept under its key file, logins of servers never contacted and
// the proxy password of the mirror, move into the keyring at its first use, and the key file goes.
TEST_F(Keyring, KeyFileEntriesMoveIntoTheKeyring) {
  useStores("gnome-keyring");
  const std::string elsewhere = "<svn://elsewhere.example:3690> other server";
  fs::path other = writeKeyFileEntry(elsewhere, "olga", "olga-Secr3t");
  std::string stored;
  ASSERT_TRUE(vcs::protectPassword("proxy-Old2", stored));
  fs::path zolvar = SvnWorld::get().home() / ".config" / "zolvar";
  writeFile(zolvar / "svn-servers", "[global]\r\nhttp-proxy-host = 127.0.0.1\r\nhttp-proxy-username = pat\r\n"
                                    "http-proxy-password-zv-keyfile = " + stored + "\r\n");
  IProxy* proxy = b.CreateProxyObject(s);
  int32_t port = 0;
  EXPECT_TRUE(proxy->GetProxy(nullptr, &port, nullptr, nullptr, nullptr));
  b.DestroyProxyObject(proxy);

  EXPECT_EQ(run("secret-tool lookup domain '" + elsewhere + "' user olga", false), "olga-Secr3t");
  EXPECT_NE(readFile(other).find("gnome-keyring"), std::string::npos) << readFile(other);
  std::string mirror = readFile(zolvar / "svn-servers");
  EXPECT_NE(mirror.find("http-proxy-password-store = gnome-keyring\r\n"), std::string::npos) << mirror;
  EXPECT_EQ(run("secret-tool lookup domain '<zolvar:http-proxy> HTTP proxy of the Subversion connector' user pat",
                false), "proxy-Old2");
  EXPECT_FALSE(fs::exists(zolvar / "svn-credentials.key"));
  EXPECT_EQ(grepHome("olga-Secr3t"), "");
  fs::remove(zolvar / "svn-servers");
}

// A locked keyring keeps nothing, and the connector neither asks to unlock it nor waits.
TEST_F(Keyring, LockedKeyringKeepsNothing) {
  useStores("gnome-keyring");
  run("svn auth --remove '" + served->realm() + "'", false);
  run("secret-tool clear domain '" + served->realmString() + "' user alice", false);
  // The default collection, locked through the secrets service itself.
  run("dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets "
      "org.freedesktop.Secret.Service.Lock array:objpath:/org/freedesktop/secrets/aliases/default");
  ASSERT_EQ(b.List(s, u16(served->url()).c_str(), u"alice", u16(ServedRepository::kAlicePassword).c_str()), 0)
      << utf8(lastError(s));
  std::string entry = served->cacheEntry();
  EXPECT_NE(entry.find("Username: alice"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("Password cache"), std::string::npos) << entry;
  EXPECT_EQ(grepHome(ServedRepository::kAlicePassword), "");
}

}  // namespace
