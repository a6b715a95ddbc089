/*
 * Matches words at either end of a line and measures its indent, with only spaces and tabs as
 * blanks.
 */
#include "line_words.h"

#include <algorithm>
#include <cwctype>

namespace wedit {

namespace {

bool isBlank(char16_t c) noexcept { return c == u' ' || c == u'\t'; }

bool sameLetters(std::u16string_view a, std::u16string_view b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
  });
}

}  // namespace

bool beginsWithWord(std::u16string_view text, std::u16string_view word, bool exact) noexcept {
  size_t start = 0;
  while (start < text.size() && isBlank(text[start]))
    ++start;
  text.remove_prefix(start);
  if (text.size() < word.size() || !sameLetters(text.substr(0, word.size()), word))
    return false;
  if (text.size() == word.size())
    return true;
  // The index is in range because equal lengths returned above; "iffy" fails for "if" here.
  return !exact && isBlank(text[word.size()]);
}

bool endsWithWord(std::u16string_view text, std::u16string_view word) noexcept {
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  // Size is tested first: for "hen" and "then" the subtraction would wrap and substr would throw,
  // ending the program under noexcept.
  return text.size() >= word.size() && sameLetters(text.substr(text.size() - word.size()), word);
}

int32_t leadingWidth(std::u16string_view text, int32_t tabWidth) noexcept {
  int32_t width = 0;
  for (char16_t c : text) {
    if (!isBlank(c))
      break;
    // A tab adds its full width wherever it stands: space, tab, space at 8 gives 10.
    width += c == u'\t' ? tabWidth : 1;
  }
  return width;
}

}  // namespace wedit
