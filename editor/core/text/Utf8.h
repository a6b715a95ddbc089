// UTF-8 towards and from the editor's UTF-16 text.
//
// Sequences of 1 to 4 bytes are read; a 4-byte sequence becomes a surrogate pair. Overlong
// forms, encoded surrogates, code points above U+10FFFF and malformed sequences are invalid: the
// reader answers -1 for them and the file loader puts U+FFFD in their place. Writing turns a lone
// surrogate into U+FFFD, as the platform conversion does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

// 1 for 00-7F, 2 for C2-DF, 3 for E0-EF, 4 for F0-F4, -1 for a byte that cannot start one.
int32_t Utf8SequenceLength(unsigned char lead) noexcept;
// Decodes the sequence at the start of the bytes into a code point; answers the bytes used, or
// -1 (nothing stored) when the sequence is malformed or incomplete.
int32_t Utf8DecodeChar(char32_t& out, const unsigned char* bytes, size_t available) noexcept;
// Appends the UTF-8 form of the text.
void Utf8AppendWide(std::string& out, std::u16string_view text);
std::string Utf8FromWide(std::u16string_view text);

}  // namespace zv
