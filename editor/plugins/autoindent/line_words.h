// Word tests on a line of Quillon source, without regard to case.
#pragma once

#include <cstdint>
#include <string_view>

namespace wedit {

// After the leading spaces and tabs the text starts with word, followed by the end of the text
// or a blank; with exact, only by the end of the text.
bool beginsWithWord(std::u16string_view text, std::u16string_view word, bool exact = false) noexcept;

// Without its trailing spaces and tabs the text ends with word (nothing is required before it).
bool endsWithWord(std::u16string_view text, std::u16string_view word) noexcept;

// The width of the text's leading blanks: a space counts 1 and a tab counts tabWidth.
int32_t leadingWidth(std::u16string_view text, int32_t tabWidth) noexcept;

}  // namespace wedit
