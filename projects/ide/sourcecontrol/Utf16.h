// UTF-16 text at the interface, UTF-8 towards Subversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcs {

// Unpaired surrogates and broken UTF-8 sequences become U+FFFD, as the Windows conversions do.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// A null text argument counts as "".
inline std::u16string_view textArg(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

std::u16string upperCase(std::u16string_view text);
std::u16string crlfToLf(std::u16string_view text);

// Stores the length (without terminator) and, with a buffer, the text and its terminator.
void putText(std::u16string_view text, char16_t* buffer, int32_t* length);

}  // namespace vcs
