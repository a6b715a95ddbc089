/*
 * Maps profile keys to registry keys below the IDE's own key for the current user, and profile
 * values to REG_SZ strings. The reader or the writer opens a key and wraps it in an IdeProfileKey,
 * through which values are then read and written; a registry error comes back as ZV_FAIL.
 */
#include "IdeProfile.h"

#include <string>

#include "IdeSite.h"
#include "host/hostvm.h"
#include "zv/wtext.h"

namespace zvide {

namespace {

std::wstring keyPath(ZVIString* name) { return std::wstring(kIdeRegistryKey) + L"\\" + zv::wstring(TextOf(name)); }

}  // namespace

ZVSTATUS IdeProfileKey::SetValue(ZVIString* name, ZVIString* value) {
  std::wstring text = zv::wstring(TextOf(value));
  LONG done = RegSetValueExW(key_, zv::wstring(TextOf(name)).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  return done == ERROR_SUCCESS ? ZV_OK : ZV_FAIL;
}

ZVSTATUS IdeProfileKey::GetValue(ZVIString* name, ZVIString** value) {
  if (!value)
    return ZV_FAIL;
  *value = nullptr;
  std::wstring valueName = zv::wstring(TextOf(name));
  DWORD bytes = 0;
  if (RegGetValueW(key_, nullptr, valueName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
    return ZV_FAIL;
  // The first call gave the size in bytes; the buffer gets one character more than that.
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegGetValueW(key_, nullptr, valueName.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes) != ERROR_SUCCESS)
    return ZV_FAIL;
  // Cuts off the terminator and the spare zeros.
  text.resize(wcslen(text.c_str()));
  return CreateZVIString(zv::u16(text.c_str()), value);
}

ZVSTATUS IdeProfileReader::OpenKey(ZVIString* name, std::uint32_t access, ZVIProfileKey** key) {
  if (!key)
    return ZV_FAIL;
  *key = nullptr;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath(name).c_str(), 0, access, &opened) != ERROR_SUCCESS)
    return ZV_FAIL;
  *key = new IdeProfileKey(opened);
  return ZV_OK;
}

ZVSTATUS IdeProfileWriter::CreateKey(ZVIString* name, std::uint32_t access, ZVIProfileKey** key) {
  if (!key)
    return ZV_FAIL;
  *key = nullptr;
  HKEY created = nullptr;
  // Opens the key when it already exists and creates it otherwise, unlike OpenKey, which fails on
  // a missing key.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath(name).c_str(), 0, nullptr, 0, access, nullptr, &created, nullptr) !=
      ERROR_SUCCESS)
    return ZV_FAIL;
  *key = new IdeProfileKey(created);
  return ZV_OK;
}

}  // namespace zvide
