#include "TextConversions.h"

#include "AnsiCodePage.h"

#include <cstdint>
#include <cstring>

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

// UTF-16 units read from a text of the model.
struct TextUnits {
  const char16_t* units;
  char32_t At(size_t i) const { return units[i]; }
  bool AsciiFour(size_t i) const { return (units[i] | units[i + 1] | units[i + 2] | units[i + 3]) < 0x80; }
};

// UTF-16 units read from bytes in either byte order.
struct ByteUnits {
  const unsigned char* bytes;
  size_t low;  // 0 for little-endian, 1 for big-endian
  char32_t At(size_t i) const { return static_cast<char32_t>(bytes[2 * i + low] | (bytes[2 * i + (1 - low)] << 8)); }
  bool AsciiFour(size_t i) const {
    const unsigned char* lows = bytes + 2 * i + low;
    const unsigned char* highs = bytes + 2 * i + (1 - low);
    return (lows[0] | lows[2] | lows[4] | lows[6]) < 0x80 && (highs[0] | highs[2] | highs[4] | highs[6]) == 0;
  }
};

// Calls ascii(i) for each four ASCII units found at i (most of a document, taken together)
// and visit(value) for each other code point of count units: a surrogate pair as one code
// point, anything else (a lone surrogate too) on its own.
template <typename Units, typename Ascii, typename Visit>
void ForEachCodePoint(const Units& units, size_t count, Ascii ascii, Visit visit) {
  for (size_t i = 0; i < count; ++i) {
    if (count - i >= 4 && units.AsciiFour(i)) {
      ascii(i);
      i += 3;
      continue;
    }
    char32_t value = units.At(i);
    if (IsHighSurrogate(value) && i + 1 < count) {
      char32_t next = units.At(i + 1);
      if (IsLowSurrogate(next)) {
        value = 0x10000 + ((value - 0xD800) << 10) + (next - 0xDC00);
        ++i;
      }
    }
    visit(value);
  }
}

// Encodes count UTF-16 units, clearing out first; answers the byte count. The length is found
// first, so that a whole document is written into one allocation of its exact size.
template <typename Units>
size_t EncodeUnits(const Units& units, size_t count, std::string& out) {
  size_t length = 0;
  ForEachCodePoint(
      units, count, [&](size_t) { length += 4; },
      [&](char32_t value) { length += value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4; });
  out.clear();
  out.resize(length);
  auto* write = reinterpret_cast<unsigned char*>(&out[0]);
  ForEachCodePoint(
      units, count,
      [&](size_t i) {
        for (size_t k = 0; k < 4; ++k)
          *write++ = static_cast<unsigned char>(units.At(i + k));
      },
      [&](char32_t value) {
        if (value < 0x80)
          *write++ = static_cast<unsigned char>(value);
        else
          write += EncodeLenientUtf8Char(write, value);
      });
  return length;
}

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

size_t LenientUtf8ValidPrefix(const unsigned char* bytes, size_t count) {
  size_t at = 0;
  while (at < count) {
    // Runs of ASCII, the bulk of any document, eight bytes at a time.
    uint64_t word;
    while (count - at >= sizeof word) {
      std::memcpy(&word, bytes + at, sizeof word);
      if (word & 0x8080808080808080u)
        break;
      at += sizeof word;
    }
    if (at == count)
      break;
    if (bytes[at] < 0x80) {
      ++at;
      continue;
    }
    char32_t value = 0;
    int length = DecodeLenientUtf8Char(value, bytes + at, count - at);
    if (length == 0 || value > 0x10FFFF)
      return at;
    at += static_cast<size_t>(length);
  }
  return count;
}

void AppendCheckedLenientUtf8(const unsigned char* bytes, size_t count, std::u16string& out) {
  // Never more units than bytes: write in place, then trim.
  const size_t before = out.size();
  out.resize(before + count);
  char16_t* write = &out[before];
  const unsigned char* end = bytes + count;
  // Checked sequences are one to four bytes long: a longer form decodes above U+10FFFF.
  while (bytes < end) {
    const uint32_t lead = *bytes;
    if (lead < 0x80) {
      *write++ = static_cast<char16_t>(lead);
      ++bytes;
    } else if (lead < 0xE0) {
      *write++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[1] & 0x3Fu));
      bytes += 2;
    } else if (lead < 0xF0) {
      *write++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3Fu));
      bytes += 3;
    } else {
      uint32_t value = ((lead & 0x07) << 18) | ((bytes[1] & 0x3Fu) << 12) | ((bytes[2] & 0x3Fu) << 6) |
                       (bytes[3] & 0x3Fu);
      value -= 0x10000;
      *write++ = static_cast<char16_t>(0xD800 + (value >> 10));
      *write++ = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
      bytes += 4;
    }
  }
  out.resize(static_cast<size_t>(write - out.data()));
}

size_t LenientUtf8BytesToWString(const unsigned char* bytes, size_t count, std::u16string& out) {
  out.clear();
  const size_t valid = LenientUtf8ValidPrefix(bytes, count);
  AppendCheckedLenientUtf8(bytes, valid, out);
  return valid == count ? out.size() : 0;
}

size_t LenientUtf8ToWString(const std::string& text, std::u16string& out) {
  return LenientUtf8BytesToWString(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

size_t WStringToLenientUtf8(const std::u16string& text, std::string& out) {
  return EncodeUnits(TextUnits{text.data()}, text.size(), out);
}

size_t Utf16BytesToLenientUtf8(const unsigned char* bytes, size_t count, bool littleEndian, std::string& out) {
  return EncodeUnits(ByteUnits{bytes, littleEndian ? 0u : 1u}, count / 2, out);
}

size_t WStringToAnsi(const std::u16string& text, std::string& out) {
  out = CurrentAnsiCodePage().FromWide(text);
  return out.size();
}
