// Plain (not regular-expression) search within one line of UTF-16 text.
//
// With ignoreCase the pattern must already be lowered; subject units are lowered as they are
// compared. Each answers the column where the match starts, or -1.
#pragma once

#include <cstdint>
#include <string_view>

#include "LiteralScan.h"

namespace zv {

// The first occurrence that starts at or after `from`.
int32_t FindPlainForward(std::u16string_view line, std::u16string_view pattern, int32_t from, bool ignoreCase);
// The same for a pattern prepared once for many lines (ScanFor).
int32_t FindPlainForward(std::u16string_view line, const LiteralScan& pattern, int32_t from);

// The last occurrence that ends at or before `end`.
int32_t FindPlainBackward(std::u16string_view line, std::u16string_view pattern, int32_t end, bool ignoreCase);

}  // namespace zv
