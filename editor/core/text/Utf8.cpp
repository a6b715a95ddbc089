/*
 * Decodes UTF-8 one character at a time, answering -1 for a malformed or cut-off sequence, and
 * encodes whole UTF-16 texts, where an unpaired surrogate becomes U+FFFD instead of an error.
 */
#include "text/Utf8.h"

namespace zv {

int32_t Utf8SequenceLength(unsigned char lead) noexcept {
  if (lead < 0x80)
    return 1;
  // C0 and C1 could only begin overlong forms, and leads above F4 only codes past U+10FFFF; they
  // get -1, as continuation bytes do.
  if (lead >= 0xC2 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  if (lead >= 0xF0 && lead <= 0xF4)
    return 4;
  return -1;
}

int32_t Utf8DecodeChar(char32_t& out, const unsigned char* bytes, size_t available) noexcept {
  if (available == 0)
    return -1;
  int32_t length = Utf8SequenceLength(bytes[0]);
  if (length < 0 || static_cast<size_t>(length) > available)
    return -1;
  if (length == 1) {
    out = bytes[0];
    return 1;
  }
  static const char32_t kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  static const char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t code = bytes[0] & kLeadMask[length];
  for (int32_t i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80)
      return -1;
    code = (code << 6) | (bytes[i] & 0x3F);
  }
  // The minimum rejects overlong forms: E0 80 80 yields 0, below 0x800. out is set only after
  // every check has passed.
  if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return -1;
  out = code;
  return length;
}

void Utf8AppendWide(std::string& out, std::u16string_view text) {
  size_t at = out.size();
  // Three bytes per unit is the upper bound, so the loop writes through p without checking for
  // room.
  out.resize(at + text.size() * 3);
  char* p = out.data() + at;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
      // step of i skips the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // A pair of units makes four bytes: within the three bytes a unit was given.
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // Cuts off the unused part of the worst-case room; without this, zero bytes would trail the
  // text.
  out.resize(static_cast<size_t>(p - out.data()));
}

std::string Utf8FromWide(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  Utf8AppendWide(out, text);
  return out;
}

}  // namespace zv
