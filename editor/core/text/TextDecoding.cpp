#include "text/TextDecoding.h"

#include <string>

#include "text/AnsiCodePage.h"
#include "text/Buffer.h"
#include "text/Utf8.h"

namespace zv {

DetectedEncoding DetectEncoding(std::string_view bytes) noexcept {
  if (bytes.size() < 2)
    return {kEncodingAnsi, 0};
  auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
  if (b0 == 0xEF && b1 == 0xBB) {
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[2]) == 0xBF)
      return {kEncodingUtf8, 3};
    return {kEncodingAnsi, 0};
  }
  if (b0 == 0xFF && b1 == 0xFE)
    return {kEncodingUtf16Le, 2};
  if (b0 == 0xFE && b1 == 0xFF)
    return {kEncodingUtf16Be, 2};
  if (b1 != 0)
    return {b0 != 0 ? kEncodingAnsi : kEncodingUtf16Be, 0};
  return {kEncodingUtf16Le, 0};
}

namespace {

// Collects code units into lines; CR, LF and CR LF each end one.
class LineCutter {
public:
  explicit LineCutter(const std::function<void(std::u16string_view)>& sink) : sink_(sink) {}

  void Unit(char16_t c) {
    if (afterCr_) {
      afterCr_ = false;
      if (c == u'\n')
        return;
    }
    result_.anyCharacter = true;
    if (c == u'\n' || c == u'\r') {
      sink_(line_);
      line_.clear();
      afterCr_ = c == u'\r';
      result_.endsWithBreak = true;
      return;
    }
    line_ += c;
    result_.endsWithBreak = false;
  }

  void Text(std::u16string_view text) {
    for (char16_t c : text)
      Unit(c);
  }

  DecodedText Finish() {
    if (!line_.empty())
      sink_(line_);
    return result_;
  }

private:
  const std::function<void(std::u16string_view)>& sink_;
  std::u16string line_;
  bool afterCr_ = false;
  DecodedText result_;
};

void DecodeUtf16(std::string_view bytes, bool bigEndian, LineCutter& cutter) {
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
    auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
    cutter.Unit(static_cast<char16_t>(hi << 8 | lo));
  }
  if (i < bytes.size())
    cutter.Unit(u'\xFFFD');  // an odd byte at the end
}

void DecodeUtf8(std::string_view bytes, LineCutter& cutter) {
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      cutter.Unit(p[i++]);
      continue;
    }
    char32_t code = 0;
    int32_t used = Utf8DecodeChar(code, p + i, n - i);
    if (used < 0) {
      cutter.Unit(u'\xFFFD');
      ++i;
      // The continuation bytes of a broken sequence go with it.
      while (i < n && (p[i] & 0xC0) == 0x80)
        ++i;
      continue;
    }
    i += static_cast<size_t>(used);
    if (code >= 0x10000) {
      code -= 0x10000;
      cutter.Unit(static_cast<char16_t>(0xD800 + (code >> 10)));
      cutter.Unit(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      cutter.Unit(static_cast<char16_t>(code));
    }
  }
}

void DecodeAnsi(std::string_view bytes, const AnsiCodePage& codePage, LineCutter& cutter) {
  // Line breaks are single bytes in every ANSI code page (no trail byte is CR or LF), so lines
  // are cut on bytes and each is converted whole.
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
      continue;
    if (i > start)
      cutter.Text(codePage.ToWide(bytes.substr(start, i - start)));
    if (i < bytes.size())
      cutter.Unit(static_cast<char16_t>(bytes[i]));
    start = i + 1;
  }
}

}  // namespace

DecodedText DecodeLines(std::string_view bytes, const DetectedEncoding& detected, const AnsiCodePage& codePage,
                        const std::function<void(std::u16string_view)>& sink) {
  LineCutter cutter(sink);
  std::string_view text = bytes.substr(std::min(detected.textStart, bytes.size()));
  if (detected.encoding & kEncodingAnsi)
    DecodeAnsi(text, codePage, cutter);
  else if (detected.encoding & kEncodingUtf8)
    DecodeUtf8(text, cutter);
  else
    DecodeUtf16(text, (detected.encoding & kEncodingUtf16Be) != 0, cutter);
  return cutter.Finish();
}

}  // namespace zv
