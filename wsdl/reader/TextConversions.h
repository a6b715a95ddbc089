// Conversions between the model's UTF-16 text and the UTF-8 and ANSI bytes of documents,
// request headers and file locations.
//
// The UTF-8 codec here is deliberately lenient, and named so: it follows the multi-byte form of
// RFC 2279 (sequences of up to six bytes, which WSDL documents of older servers carry), and a
// lone surrogate is encoded on its own, three bytes, so that any UTF-16 text of the model
// round-trips through request headers and locations. A character above U+FFFF travels as a
// surrogate pair in UTF-16 and as one four-byte sequence in UTF-8. The strict codec of the
// system (RFC 3629, no surrogates) is include/zv/utf8.h; use that one for anything new.
#pragma once

#include <cstddef>
#include <string>

// Writes the UTF-8 bytes of one code point (at most 0x7FFFFFFF) into out, which holds at
// least six bytes; answers their count, 0 when no form fits.
int EncodeLenientUtf8Char(unsigned char* out, char32_t value);

// Decodes the sequence at the start of bytes (count bytes available) into value; answers its
// length, 1 to 6, or 0 for an invalid sequence: a byte that starts none, a missing continuation
// byte, an overlong form, or a sequence that would run past the end of the input.
int DecodeLenientUtf8Char(char32_t& value, const unsigned char* bytes, size_t count);

// Decode whole texts, clearing out first. They stop at the first invalid sequence and answer 0,
// keeping the units decoded before it; otherwise they answer the number of units appended.
// A code point above U+10FFFF, which UTF-16 cannot carry, counts as invalid.
size_t LenientUtf8ToWString(const std::string& text, std::u16string& out);
size_t LenientUtf8BytesToWString(const unsigned char* bytes, size_t count, std::u16string& out);

// The length of the longest prefix of bytes that the whole-text decoders above decode in full:
// the bytes before the first invalid sequence (a sequence cut off by the end included).
size_t LenientUtf8ValidPrefix(const unsigned char* bytes, size_t count);

// Appends the UTF-16 units of bytes that LenientUtf8ValidPrefix accepts in full (checked once,
// then decoded piece by piece without checking again).
void AppendCheckedLenientUtf8(const unsigned char* bytes, size_t count, std::u16string& out);

// Encodes a whole text, clearing out first; answers the byte count.
size_t WStringToLenientUtf8(const std::u16string& text, std::string& out);

// Encodes UTF-16 given as bytes, two per unit in the byte order named (an odd last byte is left
// out), as WStringToLenientUtf8 encodes a text; clears out first and answers the byte count.
size_t Utf16BytesToLenientUtf8(const unsigned char* bytes, size_t count, bool littleEndian, std::string& out);

// Converts to the ANSI code page (WMAnsiCodePage), clearing out first; answers the byte count.
size_t WStringToAnsi(const std::u16string& text, std::string& out);
