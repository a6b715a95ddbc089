// The one strict UTF-8 codec of the tree, between UTF-8 bytes and the portable code's UTF-16 text.
//
// Strict: sequences of 1 to 4 bytes are read; overlong forms, encoded surrogates (ED A0..BF),
// code points above U+10FFFF, bytes that cannot start a sequence and cut sequences are invalid.
// A caller that must know about broken input asks `Utf8DecodeChar` (answers -1) or
// `Utf8IsValid`; a caller that must carry on decodes with `Utf8Decode` / `WideFromUtf8`, where a
// broken sequence together with the continuation bytes that follow it becomes one U+FFFD (so a
// run of stray bytes costs one replacement, not one per byte). A code point above U+FFFF becomes a
// surrogate pair. Writing turns a lone surrogate into U+FFFD, as the platform conversion does, so
// decoding what was written gives the same text back.
//
// (Documents read leniently, such as WSDL files, keep their own documented decoder.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

constexpr char16_t kReplacementChar = u'\xFFFD';

// 1 for 00-7F, 2 for C2-DF, 3 for E0-EF, 4 for F0-F4, -1 for a byte that cannot start a sequence.
constexpr int32_t Utf8SequenceLength(unsigned char lead) noexcept {
  return lead < 0x80 ? 1 : lead < 0xC2 ? -1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : -1;
}

// Decodes the sequence at the start of the bytes into a code point; answers the bytes used, or
// -1 (nothing stored) when the sequence is malformed or incomplete.
inline int32_t Utf8DecodeChar(char32_t& out, const unsigned char* bytes, size_t available) noexcept {
  if (available == 0)
    return -1;
  int32_t length = Utf8SequenceLength(bytes[0]);
  if (length < 0 || static_cast<size_t>(length) > available)
    return -1;
  static constexpr char32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t code = bytes[0] & kLeadMask[length];
  for (int32_t i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80)
      return -1;
    code = (code << 6) | (bytes[i] & 0x3F);
  }
  if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return -1;
  out = code;
  return length;
}

// Calls put(char16_t) for every UTF-16 unit of the bytes, with the replacement rule above.
template <class Put>
void Utf8Decode(std::string_view text, Put&& put) {
  auto bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    if (bytes[i] < 0x80) {
      put(static_cast<char16_t>(bytes[i++]));
      continue;
    }
    char32_t code = 0;
    int32_t used = Utf8DecodeChar(code, bytes + i, n - i);
    if (used < 0) {
      put(kReplacementChar);
      for (++i; i < n && (bytes[i] & 0xC0) == 0x80;)
        ++i;
      continue;
    }
    i += static_cast<size_t>(used);
    if (code < 0x10000) {
      put(static_cast<char16_t>(code));
    } else {
      code -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (code >> 10)));
      put(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
  }
}

inline std::u16string WideFromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  Utf8Decode(text, [&out](char16_t unit) { out += unit; });
  return out;
}

// True when every sequence of the bytes is valid.
inline bool Utf8IsValid(std::string_view text) noexcept {
  auto bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    char32_t code = 0;
    int32_t used = bytes[i] < 0x80 ? 1 : Utf8DecodeChar(code, bytes + i, text.size() - i);
    if (used < 0)
      return false;
    i += static_cast<size_t>(used);
  }
  return true;
}

// Appends the UTF-8 form of the text; a lone surrogate becomes U+FFFD.
inline void Utf8AppendWide(std::string& out, std::u16string_view text) {
  size_t at = out.size();
  out.resize(at + text.size() * 3);  // a unit needs at most 3 bytes, a pair of units 4
  char* p = out.data() + at;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacementChar;
    }
    if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  out.resize(static_cast<size_t>(p - out.data()));
}

inline std::string Utf8FromWide(std::u16string_view text) {
  std::string out;
  Utf8AppendWide(out, text);
  return out;
}

}  // namespace zv
