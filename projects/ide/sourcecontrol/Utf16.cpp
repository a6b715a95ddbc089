#include "Utf16.h"

#include <algorithm>
#include <cwctype>

namespace vcs {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

bool isHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLow(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

}  // namespace

std::string toUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (isHigh(u) && i + 1 < text.size() && isLow(text[i + 1])) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      appendUtf8(out, isHigh(u) || isLow(u) ? kReplacement : u);
    }
  }
  return out;
}

std::u16string fromUtf8(std::string_view text) {
  // Lead byte: payload mask, sequence length and the smallest value that length may carry.
  struct Lead { unsigned char mask, value, payload; int length; char32_t minimum; };
  static const Lead kLeads[] = {
    {0xE0, 0xC0, 0x1F, 2, 0x80}, {0xF0, 0xE0, 0x0F, 3, 0x800}, {0xF8, 0xF0, 0x07, 4, 0x10000}};
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    const Lead* lead = std::find_if(std::begin(kLeads), std::end(kLeads),
                                    [b](const Lead& l) { return (b & l.mask) == l.value; });
    char32_t c = 0;
    int taken = 1;
    bool ok = lead != std::end(kLeads);
    if (ok) {
      c = b & lead->payload;
      for (; taken < lead->length; ++taken) {
        if (i + taken >= text.size() || (static_cast<unsigned char>(text[i + taken]) & 0xC0) != 0x80)
          break;
        c = (c << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
      }
      ok = taken == lead->length && c >= lead->minimum && c <= 0x10FFFF && !(c >= 0xD800 && c < 0xE000);
    }
    appendUtf16(out, ok ? c : kReplacement);
    i += static_cast<size_t>(taken);
  }
  return out;
}

std::u16string upperCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

std::u16string crlfToLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
      continue;
    out += text[i];
  }
  return out;
}

void putText(std::u16string_view text, char16_t* buffer, int32_t* length) {
  if (length)
    *length = static_cast<int32_t>(text.size());
  if (buffer) {
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
  }
}

}  // namespace vcs
