// The Quillon indenter's rules, without the DLL: how far a line's indentation changes given
// the line above it, and whether a typed character completed a block-closing word.
#pragma once

#include <cstdint>
#include <string_view>

namespace wedit {

// The change of the current text's indentation width, in columns (new width minus current
// width). previous is the whole line above (empty for the first line); current is the line up
// to the caret; unit is the indent unit and tabWidth the width a tab counts.
int32_t indentDelta(std::u16string_view previous, std::u16string_view current, int32_t unit,
                    int32_t tabWidth) noexcept;

// Whether the current text has just become a block-closing word that is outdented at once.
bool outdentNow(std::u16string_view current) noexcept;

}  // namespace wedit
