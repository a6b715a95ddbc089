// Comparison of keys and names that ignores the case of ASCII letters, as the stored files'
// readers do.
#pragma once

#include <string_view>

inline bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept {
  if (a.size() != b.size())
    return false;
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i]))
      return false;
  return true;
}
