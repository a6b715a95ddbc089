// UTF-16 text at the interface, UTF-8 towards Subversion (through zv/utf8.h: a broken sequence or
// a lone surrogate becomes U+FFFD, as the Windows conversions do).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zv/utf8.h"

namespace vcs {

// A null text argument counts as "".
inline std::u16string_view textArg(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

std::u16string upperCase(std::u16string_view text);
std::u16string crlfToLf(std::u16string_view text);

// Stores the length (without terminator) and, with a buffer, the text and its terminator.
void putText(std::u16string_view text, char16_t* buffer, int32_t* length);

}  // namespace vcs
