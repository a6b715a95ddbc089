/*
 * Reads the proxy settings from the registry and turns the credentials into a header line. Read
 * fetches one value at a time through ReadProxySetting, which opens the key anew for each and
 * passes an encrypted password through DecryptPassword; AuthorizationLine later encodes user name
 * and password. Working buffers that held the password are overwritten before they are released,
 * and the destructor wipes the stored copy.
 */
#include "ProxySettings.h"

#include "host/cipherhost.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <memory>

namespace {

const wchar_t kProxyKey[] = L"Software\\Quentor\\Zolvar\\17.0\\ProxyServer";
constexpr DWORD kValueBytes = 200;
// The text form of an encrypted password is the cipher service's own and longer than the
// password: it gets more room than plain values, the decrypted password no more than they.
constexpr DWORD kStoredPasswordBytes = 2048;

bool IsEncryptedPassword(HKEY key) {
  wchar_t value[kValueBytes / sizeof(wchar_t) + 1] = {};
  // One character is kept back: registry strings may lack their terminator, and the zeroed last
  // element supplies it.
  DWORD bytes = sizeof value - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, L"Encryption", nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  // Compares three characters at most, so "Yes, always" counts as YES; a shorter value is compared
  // up to its terminator and fails.
  return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, value, wcsnlen(value, 3) < 3 ? -1 : 3, L"YES", 3) ==
         CSTR_EQUAL;
}

struct CipherRelease {
  void operator()(ZVCipherService* service) const { service->Release(); }
};

// Turns the stored text into the plain password through the cipher service; leaves the text
// as it is when any step fails.
void DecryptPassword(std::string& text) {
  ZVCipherService* created = nullptr;
  if (ZVCreateCipherService(&created, nullptr, 0) != ZV_OK || created == nullptr)
    return;
  std::unique_ptr<ZVCipherService, CipherRelease> service(created);
  std::u16string stored;
  for (size_t i = 0; i < text.size() && i < kStoredPasswordBytes && text[i] != 0; ++i)
    stored += static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  std::uint8_t* block = nullptr;
  std::uint32_t length = 0;
  if (service->TextToBlock(stored.c_str(), &block, &length) == ZV_OK && length >= 1) {
    char16_t* plain = nullptr;
    if (service->Decrypt(block, length, &plain) == ZV_OK && plain != nullptr) {
      const wchar_t* wide = reinterpret_cast<const wchar_t*>(plain);
      int units = static_cast<int>(wcsnlen(wide, kValueBytes));
      // Two bytes per UTF-16 unit, as in double-byte code pages; a result that does not fit makes
      // the conversion return 0, and the stored text stays.
      char ansi[kValueBytes * 2 + 1] = {};
      int bytes = units == 0 ? 0
                             : WideCharToMultiByte(CP_ACP, 0, wide, units, ansi, sizeof ansi - 1, nullptr, nullptr);
      // An empty decrypted password is a valid result and replaces the stored text.
      if (units == 0 || bytes > 0) {
        WipeSecret(text);
        text.assign(ansi, static_cast<size_t>(bytes));
      }
      SecureZeroMemory(ansi, sizeof ansi);
      // The host's Free need not clear what it frees.
      SecureZeroMemory(plain, wcslen(wide) * sizeof(wchar_t));
    }
    service->Free(plain);
  }
  service->Free(block);
}

}  // namespace

void WipeSecret(std::string& text) {
  // Overwritten before clear, which resets the length but may leave the characters in memory;
  // SecureZeroMemory is not optimized away.
  if (!text.empty())
    SecureZeroMemory(&text[0], text.size());
  text.clear();
}

bool ReadProxySetting(const char* name, std::string& text) {
  // The old value goes first, so a missing key or value leaves text empty.
  WipeSecret(text);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kProxyKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  bool encrypted = _strnicmp(name, "PassWord", 8) == 0 && IsEncryptedPassword(key);
  char value[kStoredPasswordBytes + 1] = {};
  // A value longer than the room fails the query and so reads as empty.
  DWORD bytes = encrypted ? kStoredPasswordBytes : kValueBytes;
  DWORD type = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ))
    text.assign(value, strnlen(value, bytes));
  SecureZeroMemory(value, sizeof value);
  RegCloseKey(key);
  if (encrypted && !text.empty())
    DecryptPassword(text);
  if (text.find_first_not_of(' ') == std::string::npos)
    WipeSecret(text);
  return true;
}

ProxySettings::~ProxySettings() { WipeSecret(password); }

void ProxySettings::Read() {
  std::string useProxy;
  ReadProxySetting("UseProxy", useProxy);
  use = useProxy == "YES";
  ReadProxySetting("Host", host);
  // Port, user name and password keep their former values when the proxy is off.
  if (!use)
    return;
  ReadProxySetting("Port", port);
  ReadProxySetting("UserName", userName);
  ReadProxySetting("PassWord", password);
}

std::string ProxySettings::AuthorizationLine() const {
  if (userName.empty() && password.empty())
    return std::string();
  std::string credentials;
  // Reserved in full so that growing does not leave an unwiped copy in a freed buffer; the same
  // holds for line below, whose fixed text takes 28 of the 32 extra characters.
  credentials.reserve(userName.size() + 1 + password.size());
  credentials.append(userName).append(":").append(password);
  std::string line;
  const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
  DWORD size = 0;
  const BYTE* bytes = reinterpret_cast<const BYTE*>(credentials.data());
  DWORD count = static_cast<DWORD>(credentials.size());
  // The first call asks for the size, terminator included: "a:b" encodes to "YTpi", so size is 5
  // and the resize below cuts the text to 4.
  if (CryptBinaryToStringA(bytes, count, flags, nullptr, &size) && size > 0) {
    std::string encoded(size, '\0');
    if (CryptBinaryToStringA(bytes, count, flags, &encoded[0], &size)) {
      encoded.resize(strnlen(encoded.c_str(), encoded.size()));
      line.reserve(32 + encoded.size());
      line.append("Proxy-Authorization:Basic ").append(encoded).append("\r\n");
    }
    WipeSecret(encoded);
  }
  WipeSecret(credentials);
  return line;
}
