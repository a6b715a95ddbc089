// File and folder names compared as Windows' file systems compare them: ordinal, ignoring case
// over all of Unicode (TextCompare.h's ASCII comparison is for the stored files' keys).
#pragma once

#include <windows.h>

#include <string_view>

#include "zv/wtext.h"

inline bool SamePath(std::wstring_view a, std::wstring_view b) noexcept {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

inline bool SamePath(std::u16string_view a, std::u16string_view b) noexcept {
  return SamePath(std::wstring_view(zv::wide(a.data()), a.size()), std::wstring_view(zv::wide(b.data()), b.size()));
}
