// The registry mirror and the "wincrypt" protection against Wine's real registry and crypt32.
#include <windows.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <zv/wtext.h>

#include "../PasswordProtection.h"
#include "../ProxyMirror.h"

namespace {

// Runs the proxy mirror and the password protection against a live registry and crypt32. The
// mirror tests write through writeProxyMirror, look at the raw values with value(), and read back
// through readProxyMirror. They share the Tigris.org keys of both hives, so the fixture wipes
// these around each test. The last test decrypts a protected password with the Windows calls
// directly, which checks the stored form independently of the connector's own reader.
constexpr wchar_t kMirror[] = L"Software\\Tigris.org\\Subversion\\Servers";

// Reads one string value under the "global" subkey. A missing key, a missing value and a value
// that is not REG_SZ all give nullopt, so a test can tell an absent value from an empty one.
std::optional<std::wstring> value(HKEY hive, const wchar_t* name) {
  wchar_t data[512] = {};
  // The size is in bytes and leaves the last character of the zeroed buffer out of reach, so the
  // text stays terminated.
  DWORD size = sizeof data - sizeof(wchar_t), type = 0;
  std::wstring path = std::wstring(kMirror) + L"\\global";
  if (RegGetValueW(hive, path.c_str(), name, RRF_RT_REG_SZ, &type, data, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(data);
}

class Mirror : public ::testing::Test {
protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    // The results are ignored because the keys may well not exist yet.
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
      RegDeleteTreeW(hive, L"Software\\Tigris.org");
  }
  static void makeKey(HKEY hive, const wchar_t* path) {
    HKEY key = nullptr;
    // Creates missing parent keys as well and opens a key that already exists. A failed assertion
    // here leaves only this helper, not the test that called it.
    ASSERT_EQ(RegCreateKeyExW(hive, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
  }
};

// Without Subversion's key the settings would be lost at the next apply: the user's key is made.
TEST_F(Mirror, TheUsersKeyIsCreatedWhenMissing) {
  // The fields are host, port, user, password and timeout, in that order.
  vcs::writeProxyMirror({u"proxy1", 8080, u"", u"", 60});
  EXPECT_EQ(value(HKEY_CURRENT_USER, L"http-proxy-host"), L"proxy1");
  HKEY key = nullptr;
  // Writing the user's settings must not create a machine key as a side effect.
  EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Tigris.org", 0, KEY_READ, &key), ERROR_SUCCESS);
  vcs::ProxySettings settings;
  ASSERT_TRUE(vcs::readProxyMirror(settings));
  EXPECT_EQ(settings.host, u"proxy1");
  EXPECT_EQ(settings.port, 8080);
}

TEST_F(Mirror, ValuesOfTheUsersKeyWithTheirDefaults) {
  // Only the Servers key exists here, so the writer has to add "global" itself.
  makeKey(HKEY_CURRENT_USER, kMirror);
  vcs::writeProxyMirror({u"proxy1", 8080, u"", u"", 60});
  EXPECT_EQ(value(HKEY_CURRENT_USER, L"http-proxy-host"), L"proxy1");
  EXPECT_EQ(value(HKEY_CURRENT_USER, L"http-proxy-port"), L"8080");
  EXPECT_EQ(value(HKEY_CURRENT_USER, L"http-timeout"), L"60");
  // A value literally named "(Default)", not the key's unnamed default value.
  EXPECT_EQ(value(HKEY_CURRENT_USER, L"(Default)"), L"");
  // An empty user or password leaves no value behind, rather than an empty one.
  EXPECT_FALSE(value(HKEY_CURRENT_USER, L"http-proxy-username"));
  EXPECT_FALSE(value(HKEY_CURRENT_USER, L"http-proxy-password"));

  vcs::ProxySettings settings;
  ASSERT_TRUE(vcs::readProxyMirror(settings));
  EXPECT_EQ(settings.host, u"proxy1");
  EXPECT_EQ(settings.port, 8080);
  EXPECT_EQ(settings.timeout, 60);
}

TEST_F(Mirror, PasswordProtectedAndOldClearOnesRead) {
  makeKey(HKEY_CURRENT_USER, std::wstring(std::wstring(kMirror) + L"\\global").c_str());
  HKEY global = nullptr;
  std::wstring path = std::wstring(kMirror) + L"\\global";
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &global), ERROR_SUCCESS);
  const wchar_t host[] = L"old-proxy", clear[] = L"old-Clear1";
  // sizeof counts bytes and includes the terminator, as REG_SZ data requires.
  RegSetValueExW(global, L"http-proxy-host", 0, REG_SZ, reinterpret_cast<const BYTE*>(host), sizeof host);
  RegSetValueExW(global, L"http-proxy-password", 0, REG_SZ, reinterpret_cast<const BYTE*>(clear), sizeof clear);
  vcs::ProxySettings settings;
  ASSERT_TRUE(vcs::readProxyMirror(settings));
  EXPECT_EQ(settings.password, u"old-Clear1");

  vcs::writeProxyMirror({u"proxy2", 3128, u"pat", u"proxy-Secr3t", 45});
  // A write replaces the clear password by the protected value and removes the old one, so no
  // readable copy stays in the registry.
  EXPECT_FALSE(value(HKEY_CURRENT_USER, L"http-proxy-password"));
  std::optional<std::wstring> stored = value(HKEY_CURRENT_USER, L"http-proxy-password-wincrypt");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->find(L"Secr3t"), std::wstring::npos);
  ASSERT_TRUE(vcs::readProxyMirror(settings));
  EXPECT_EQ(settings.password, u"proxy-Secr3t");
  EXPECT_EQ(settings.user, u"pat");
  RegCloseKey(global);
}

// The user's settings override the machine's, and the machine's key is never written.
TEST_F(Mirror, TheUsersKeyComesFirstAndTheMachineKeyIsLeftAlone) {
  makeKey(HKEY_LOCAL_MACHINE, std::wstring(std::wstring(kMirror) + L"\\global").c_str());
  HKEY machine = nullptr;
  std::wstring path = std::wstring(kMirror) + L"\\global";
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &machine), ERROR_SUCCESS);
  const wchar_t host[] = L"machine-proxy";
  // Only the host is set, so a port appearing in this hive later would reveal a write.
  RegSetValueExW(machine, L"http-proxy-host", 0, REG_SZ, reinterpret_cast<const BYTE*>(host), sizeof host);
  RegCloseKey(machine);
  vcs::ProxySettings settings;
  ASSERT_TRUE(vcs::readProxyMirror(settings));
  EXPECT_EQ(settings.host, u"machine-proxy");

  vcs::writeProxyMirror({u"user-proxy", 8080, u"", u"", 60});
  EXPECT_EQ(value(HKEY_LOCAL_MACHINE, L"http-proxy-host"), L"machine-proxy");
  EXPECT_FALSE(value(HKEY_LOCAL_MACHINE, L"http-proxy-port"));
  EXPECT_EQ(value(HKEY_CURRENT_USER, L"http-proxy-host"), L"user-proxy");
  ASSERT_TRUE(vcs::readProxyMirror(settings));
  EXPECT_EQ(settings.host, u"user-proxy");
}

TEST(WinCrypt, SubversionsOwnForm) {
  EXPECT_STREQ(vcs::kProtectedPassType, "wincrypt");
  std::string stored;
  ASSERT_TRUE(vcs::protectPassword("pw", stored));
  // The encoded text must be one line, although the Windows encoder breaks lines by default.
  EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
  BYTE bytes[2048];
  DWORD size = sizeof bytes;
  ASSERT_TRUE(CryptStringToBinaryA(stored.c_str(), 0, CRYPT_STRING_BASE64, bytes, &size, nullptr, nullptr));
  DATA_BLOB in{size, bytes}, out{};
  LPWSTR description = nullptr;
  // With the UI forbidden the call fails instead of waiting for a prompt.
  ASSERT_TRUE(CryptUnprotectData(&in, &description, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out));
  EXPECT_EQ(std::wstring(description), L"auth_svn.simple.wincrypt");
  // The blob carries its length and no terminator: two bytes for "pw".
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out.pbData), out.cbData), "pw");
  // CryptUnprotectData allocates both the description and the data, and the caller frees them with
  // LocalFree.
  LocalFree(description);
  LocalFree(out.pbData);
}

}  // namespace
