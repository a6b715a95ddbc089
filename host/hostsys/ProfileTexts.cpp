// Profile texts of the painters (the debugger's layout), kept with the other IDE options.
#include <windows.h>

#include <algorithm>
#include <string>

#include "host/hostsys.h"
#include "zv/wtext.h"

// Returns the number of characters copied from a stored value, or 0 when the buffer holds the
// fallback, even if that is not empty.
std::int32_t ZVGetProfileString(ZVHostFrame*, const char16_t* section, const char16_t* key, const char16_t* fallback,
                                char16_t* buffer, std::int32_t size) {
  if (!buffer || size <= 0)
    return 0;
  const std::wstring subkey = L"Software\\Quentor\\Zolvar\\17.0\\Profile\\" + std::wstring(zv::wide(section ? section : u""));
  // A stored value that does not fit with its terminator makes the read fail, so the fallback is
  // used instead of a cut value.
  DWORD bytes = static_cast<DWORD>(size) * sizeof(wchar_t);
  std::wstring value(static_cast<std::size_t>(size), L'\0');
  if (key && RegGetValueW(HKEY_CURRENT_USER, subkey.c_str(), zv::wide(key), RRF_RT_REG_SZ, nullptr, value.data(), &bytes) ==
                 ERROR_SUCCESS) {
    value.resize(wcsnlen(value.c_str(), value.size()));
    // A stored empty text counts as missing and gives way to the fallback.
    if (!value.empty()) {
      buffer[zv::u16string(value).copy(buffer, static_cast<std::size_t>(size - 1))] = 0;
      return static_cast<std::int32_t>(std::min<std::size_t>(value.size(), static_cast<std::size_t>(size - 1)));
    }
  }
  const std::u16string fall = fallback ? fallback : u"";
  buffer[fall.copy(buffer, static_cast<std::size_t>(size - 1))] = 0;
  return 0;
}

void ZVSetProfileText(ZVHostFrame*, const char16_t* section, const char16_t* key, const char16_t* text) {
  // ZVSetProfileString does not use its session, so null will do.
  ZVSetProfileString(nullptr, section, key, text);
}
