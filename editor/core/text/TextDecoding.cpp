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

// Collects runs of code units into lines; CR, LF and CR LF each end one. A line that lies whole
// inside one run goes to the sink without a copy.
class LineCutter {
public:
  explicit LineCutter(const std::function<void(std::u16string_view)>& sink) : sink_(sink) {}

  void Run(std::u16string_view run) {
    while (!run.empty()) {
      if (afterCr_) {
        afterCr_ = false;
        if (run[0] == u'\n') {
          run.remove_prefix(1);
          continue;
        }
      }
      const char16_t* p = run.data();
      size_t stop = 0;
      while (stop < run.size() && p[stop] != u'\n' && p[stop] != u'\r')
        ++stop;
      result_.anyCharacter = true;
      if (stop == run.size()) {
        line_.append(run);
        result_.endsWithBreak = false;
        return;
      }
      if (line_.empty()) {
        sink_(run.substr(0, stop));
      } else {
        line_.append(run.substr(0, stop));
        sink_(line_);
        line_.clear();
      }
      result_.endsWithBreak = true;
      afterCr_ = run[stop] == u'\r';
      run.remove_prefix(stop + 1);
    }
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

// Decoders fill a chunk of units and hand it over whenever it is full.
class Chunk {
public:
  explicit Chunk(LineCutter& cutter) : cutter_(cutter) {}
  void Put(char16_t c) {
    units_[used_++] = c;
    if (used_ == kSize)
      Flush();
  }
  void Flush() {
    cutter_.Run(std::u16string_view(units_, used_));
    used_ = 0;
  }

private:
  static constexpr size_t kSize = 1 << 14;
  LineCutter& cutter_;
  char16_t units_[kSize];
  size_t used_ = 0;
};

void DecodeUtf16(std::string_view bytes, bool bigEndian, LineCutter& cutter) {
  Chunk chunk(cutter);
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2)
    chunk.Put(static_cast<char16_t>(bigEndian ? p[i] << 8 | p[i + 1] : p[i + 1] << 8 | p[i]));
  if (i < bytes.size())
    chunk.Put(u'\xFFFD');  // an odd byte at the end
  chunk.Flush();
}

void DecodeUtf8(std::string_view bytes, LineCutter& cutter) {
  Chunk chunk(cutter);
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      chunk.Put(p[i++]);
      continue;
    }
    char32_t code = 0;
    int32_t used = Utf8DecodeChar(code, p + i, n - i);
    if (used < 0) {
      chunk.Put(u'\xFFFD');
      ++i;
      // The continuation bytes of a broken sequence go with it.
      while (i < n && (p[i] & 0xC0) == 0x80)
        ++i;
      continue;
    }
    i += static_cast<size_t>(used);
    if (code >= 0x10000) {
      code -= 0x10000;
      chunk.Put(static_cast<char16_t>(0xD800 + (code >> 10)));
      chunk.Put(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      chunk.Put(static_cast<char16_t>(code));
    }
  }
  chunk.Flush();
}

void DecodeAnsi(std::string_view bytes, const AnsiCodePage& codePage, LineCutter& cutter) {
  // Line breaks are single bytes in every ANSI code page (no trail byte is CR or LF), so lines
  // are cut on bytes and each is converted whole.
  std::u16string line;
  const char* p = bytes.data();
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && p[i] != '\r' && p[i] != '\n')
      continue;
    if (i > start) {
      codePage.ToWide(bytes.substr(start, i - start), line);
      cutter.Run(line);
    }
    if (i < bytes.size())
      cutter.Run(p[i] == '\r' ? u"\r" : u"\n");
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
