// IDE options, kept in the registry under the IDE's key, one subkey per section.
#include <windows.h>

#include <string>

#include "host/hostsys.h"
#include "zv/wtext.h"

namespace {

std::wstring sectionKey(const char16_t* section) {
  return L"Software\\Quentor\\Zolvar\\17.0\\Profile\\" + std::wstring(zv::wide(section ? section : u""));
}

}  // namespace

// The number is stored as text and read in base 10: "12px" gives 12, while "px" has no digits and
// gives the fallback.
std::int32_t ZVGetProfileInt(ZVSession*, const char16_t* section, const char16_t* key, std::int32_t fallback) {
  if (!key)
    return fallback;
  wchar_t text[64] = {};
  // Offers 126 of the 128 bytes, so the last element stays zero. A longer value makes the read
  // fail and gives the fallback.
  DWORD bytes = sizeof(text) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, sectionKey(section).c_str(), zv::wide(key), RRF_RT_REG_SZ, nullptr, text,
                   &bytes) != ERROR_SUCCESS)
    return fallback;
  wchar_t* end = nullptr;
  long value = wcstol(text, &end, 10);
  return end == text ? fallback : static_cast<std::int32_t>(value);
}

std::int32_t ZVSetProfileString(ZVSession*, const char16_t* section, const char16_t* key, const char16_t* text) {
  if (!key)
    return 0;
  const wchar_t* value = zv::wide(text ? text : u"");
  // A REG_SZ size is in bytes and includes the terminator: "abc" takes 8. Null text is stored as
  // an empty string.
  DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
  return RegSetKeyValueW(HKEY_CURRENT_USER, sectionKey(section).c_str(), zv::wide(key), REG_SZ, value, bytes) ==
                 ERROR_SUCCESS
             ? 1
             : 0;
}
