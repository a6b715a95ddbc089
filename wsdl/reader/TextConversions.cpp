#include "TextConversions.h"

#include "AnsiCodePage.h"

#include <cstdint>

namespace {

// One row per sequence length: lead mask, lead marker, shift, value mask, lowest value.
struct Utf8Row {
  uint32_t leadMask, leadMarker;
  int shift;
  uint32_t valueMask, lowest;
};
constexpr Utf8Row kUtf8Rows[] = {
    {0x80, 0x00, 0, 0x7F, 0},
    {0xE0, 0xC0, 6, 0x7FF, 0x80},
    {0xF0, 0xE0, 12, 0xFFFF, 0x800},
    {0xF8, 0xF0, 18, 0x1FFFFF, 0x10000},
    {0xFC, 0xF8, 24, 0x3FFFFFF, 0x200000},
    {0xFE, 0xFC, 30, 0x7FFFFFFF, 0x4000000},
};

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

int EncodeLenientUtf8Char(unsigned char* out, char32_t value) {
  int length = 1;
  for (const Utf8Row& row : kUtf8Rows) {
    if (row.valueMask >= value) {
      out[0] = static_cast<unsigned char>(row.leadMarker | (value >> row.shift));
      int i = 1;
      for (int shift = row.shift - 6; shift >= 0; shift -= 6)
        out[i++] = static_cast<unsigned char>(0x80 | ((value >> shift) & 0x3F));
      return length;
    }
    ++length;
  }
  return 0;
}

int DecodeLenientUtf8Char(char32_t& value, const unsigned char* bytes, size_t count) {
  if (count == 0)
    return 0;
  const uint32_t first = bytes[0];
  uint64_t accumulator = first;
  int length = 1;
  for (const Utf8Row& row : kUtf8Rows) {
    if ((first & row.leadMask) == row.leadMarker) {
      uint32_t decoded = static_cast<uint32_t>(accumulator & row.valueMask);
      if (decoded < row.lowest)
        return 0;  // overlong form
      value = decoded;
      return length;
    }
    if (static_cast<size_t>(length) >= count)
      return 0;  // would run past the end of the input
    uint32_t next = bytes[length] ^ 0x80u;
    if (next >= 0x40)
      return 0;  // not a continuation byte
    accumulator = (accumulator << 6) | next;
    ++length;
  }
  return 0;
}

size_t LenientUtf8BytesToWString(const unsigned char* bytes, size_t count, std::u16string& out) {
  out.clear();
  if (count == 0)
    return 0;
  // Never more units than bytes: write in place, then trim.
  out.resize(count);
  char16_t* write = &out[0];
  size_t at = 0;
  while (at < count) {
    if (bytes[at] < 0x80) {  // the common case, without the table walk
      *write++ = static_cast<char16_t>(bytes[at++]);
      continue;
    }
    char32_t value = 0;
    int length = DecodeLenientUtf8Char(value, bytes + at, count - at);
    if (length == 0 || value > 0x10FFFF) {
      out.resize(static_cast<size_t>(write - out.data()));
      return 0;
    }
    if (value <= 0xFFFF) {
      *write++ = static_cast<char16_t>(value);
    } else {
      value -= 0x10000;
      *write++ = static_cast<char16_t>(0xD800 + (value >> 10));
      *write++ = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    }
    at += static_cast<size_t>(length);
  }
  out.resize(static_cast<size_t>(write - out.data()));
  return out.size();
}

size_t LenientUtf8ToWString(const std::string& text, std::u16string& out) {
  return LenientUtf8BytesToWString(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

size_t WStringToLenientUtf8(const std::u16string& text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  unsigned char bytes[6];
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t value = text[i];
    if (IsHighSurrogate(value) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      value = 0x10000 + ((value - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    int length = EncodeLenientUtf8Char(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  }
  return out.size();
}

size_t WStringToAnsi(const std::u16string& text, std::string& out) {
  out = CurrentAnsiCodePage().FromWide(text);
  return out.size();
}
