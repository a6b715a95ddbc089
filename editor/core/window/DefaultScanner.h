// The built-in scanner: blanks, words and runs of other characters, all in style 0. Bound to
// every window until a scanner plug-in replaces it, and exported as wedit_def_scan.
#pragma once

#include <cstdint>

namespace zv {

// The scanner protocol's element call: on entry *position is the element's first column; on
// return it is the element's last column. State and flag are always set to 0.
int32_t DefaultScan(uint32_t* state, const char16_t* characters, int32_t length, int32_t* position,
                    int32_t* flag) noexcept;

}  // namespace zv
