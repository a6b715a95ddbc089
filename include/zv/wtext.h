// Conversions between the Windows API's wchar_t text and the portable code's char16_t text.
// Only Windows code includes this: there wchar_t is UTF-16, so the conversion is a reinterpretation.
#pragma once

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wtext.h is for the win32 build, where wchar_t is UTF-16");

namespace zv {

inline const char16_t* u16(const wchar_t* text) noexcept { return reinterpret_cast<const char16_t*>(text); }
inline char16_t* u16(wchar_t* text) noexcept { return reinterpret_cast<char16_t*>(text); }
inline const wchar_t* wide(const char16_t* text) noexcept { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* wide(char16_t* text) noexcept { return reinterpret_cast<wchar_t*>(text); }

inline std::u16string u16string(std::wstring_view text) { return std::u16string(u16(text.data()), text.size()); }
inline std::wstring wstring(std::u16string_view text) { return std::wstring(wide(text.data()), text.size()); }

}  // namespace zv
