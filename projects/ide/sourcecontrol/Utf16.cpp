/*
 * Helpers for UTF-16 text: upper-casing by code unit, line-end conversion and handing text to a
 * caller's buffer.
 */
#include "Utf16.h"

#include <algorithm>
#include <cwctype>

namespace vcs {

std::u16string upperCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

std::u16string crlfToLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the CR of a CR LF pair is dropped; a lone CR stays.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
      continue;
    out += text[i];
  }
  return out;
}

// The buffer needs room for text.size() + 1 units.
void putText(std::u16string_view text, char16_t* buffer, int32_t* length) {
  if (length)
    *length = static_cast<int32_t>(text.size());
  if (buffer) {
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
  }
}

}  // namespace vcs
