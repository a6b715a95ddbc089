// The whole-word test of search: a match is a whole word when the units on either side of
// each of its ends belong to different classes.
#pragma once

#include <cstdint>
#include <string_view>

namespace zv {

class EditOwner;

// 1 letters, digits and _; 2 blanks (TAB, LF, VT, FF, CR, space); 4 NUL; 3 everything else.
// From 256 up, what the owner's platform classifies as alphanumeric is 1 (without owner: 3).
int32_t SearchWordClass(char16_t unit, const EditOwner* owner);

// A NUL, or the end of the line, after the match ends a word.
bool IsWholeWord(std::u16string_view line, int32_t start, int32_t end, const EditOwner* owner);

}  // namespace zv
