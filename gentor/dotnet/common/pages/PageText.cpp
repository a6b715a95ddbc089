/*
 * Trims and tests texts by looking for the first and last character that is not a blank; a lone
 * tab is blank to IsBlankText yet survives TrimmedBlanks.
 */
#include "PageText.h"

#include "TextCompare.h"

std::u16string TrimmedBlanks(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos)
    return {};
  const size_t last = text.find_last_not_of(u' ');
  return std::u16string(text.substr(first, last - first + 1));
}

void TrimBlanks(std::u16string& text) { text = TrimmedBlanks(text); }

bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view ending) noexcept {
  // The length is tested first, as the subtraction would wrap for a text shorter than the ending.
  return text.size() >= ending.size() && EqualIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

bool IsBlankText(std::u16string_view text) noexcept {
  return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}
