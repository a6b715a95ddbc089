// The proxy mirror on Windows: Subversion's registry form of its servers configuration.
#include <windows.h>

#include <zv/wtext.h>

#include <memory>
#include <vector>

#include "ProxyMirror.h"
#include "Utf16.h"

namespace vcs {

namespace {

constexpr wchar_t kMirrorKey[] = L"Software\\Tigris.org\\Subversion\\Servers";
constexpr wchar_t kGlobal[] = L"global";

struct KeyClose {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyClose>;

Key openKey(HKEY parent, const wchar_t* path, REGSAM access) {
  HKEY key = nullptr;
  return RegOpenKeyExW(parent, path, 0, access, &key) == ERROR_SUCCESS ? Key(key) : Key();
}

std::wstring wideName(const std::string& name) { return zv::wstring(zv::WideFromUtf8(name)); }

std::optional<std::string> queryText(HKEY key, const char* option) {
  if (!key)
    return std::nullopt;
  std::wstring name = wideName(option);
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return zv::Utf8FromWide(zv::u16(data.data()));  // stops at the terminator, stored or not
}

}  // namespace

// The user's key first: in Subversion's own reading the user's configuration overrides the
// machine's, and the user's key is the one the connector writes.
bool readProxyMirror(ProxySettings& settings) {
  for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    Key servers = openKey(hive, kMirrorKey, KEY_READ);
    if (!servers)
      continue;
    // The first mirror that opens is the one read, whether or not it names a host.
    Key global = openKey(servers.get(), kGlobal, KEY_READ);
    return readProxyOptions([&](const char* option) { return queryText(global.get(), option); }, settings);
  }
  return false;
}

// Written for the current user only, creating Subversion's key when it is missing, so that the
// settings persist; the machine-wide key is left to administrators.
void writeProxyMirror(const ProxySettings& settings) {
  std::wstring path = std::wstring(kMirrorKey) + L"\\" + kGlobal;
  HKEY created = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                      &created, &disposition) != ERROR_SUCCESS)
    return;
  Key global(created);
  if (disposition == REG_CREATED_NEW_KEY)
    RegSetValueExW(created, L"(Default)", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
  for (const MirrorValue& value : mirrorValues(settings)) {
    std::wstring name = wideName(value.name);
    if (!value.value) {
      RegDeleteValueW(global.get(), name.c_str());
      continue;
    }
    // Stored with its terminator, as REG_SZ readers expect.
    std::wstring data = zv::wstring(zv::WideFromUtf8(*value.value));
    RegSetValueExW(global.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  }
}

}  // namespace vcs
