// Comparison of keys and names that ignores the case of ASCII letters, as the stored files'
// readers do.
#pragma once

#include <string>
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

// The text with its ASCII letters in lower case: texts equal ignoring that case have one form.
inline std::u16string LowerAscii(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c + 32);
  return out;
}
