// Small text rules the property pages share: blank trimming and name endings.
#pragma once

#include <string>
#include <string_view>

// Removes leading and trailing blanks (code 32 only); a text of blanks only becomes empty.
void TrimBlanks(std::u16string& text);
std::u16string TrimmedBlanks(std::u16string_view text);

// True when the text holds nothing but blanks and tabs (the empty text too): a line or a row that
// names nothing, however it looks.
bool IsBlankText(std::u16string_view text) noexcept;

// True when `text` ends with `ending`, ignoring the case of ASCII letters.
bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view ending) noexcept;
