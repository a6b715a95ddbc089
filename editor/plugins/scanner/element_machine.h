// The element machine shared by the SQL and Quillon scanners: cuts one element off a line.
#pragma once

#include "dialect.h"

#include <cstdint>

namespace wedit {

// Scans the element that starts at position: on return position holds the column of the
// element's last character and state the state word after it; answers the element's style.
// Inside the line an element always holds at least one character and never reaches past the
// line's end, so a caller stepping position + 1 always advances. With length 0 (or position
// at the end) only the state word changes.
int32_t scanElement(const Dialect& dialect, uint32_t& state, const char16_t* text, int32_t length,
                    int32_t& position) noexcept;

}  // namespace wedit
