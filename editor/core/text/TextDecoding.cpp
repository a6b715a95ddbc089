#include "text/TextDecoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <zv/utf8.h>

#include "text/AnsiCodePage.h"
#include "text/Buffer.h"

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

// Decoders convert the bytes in runs of up to this many units and hand each run to the cutter.
constexpr size_t kRunUnits = 1 << 14;

bool IsBreak(char16_t c) noexcept { return c == u'\n' || c == u'\r'; }

// The place of the first CR or LF in the text, or its size. Four units are tested at a time for
// one below U+000E (a subtraction borrows into a lane's top bit only then); only such groups are
// looked at unit by unit.
size_t FindBreak(std::u16string_view text) noexcept {
  constexpr uint64_t kLow = 0x000E000E000E000EULL, kTop = 0x8000800080008000ULL;
  const char16_t* p = text.data();
  size_t n = text.size(), i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t x;
    std::memcpy(&x, p + i, sizeof x);
    if (((x - kLow) & ~x & kTop) == 0)
      continue;
    for (size_t k = i; k < i + 4; ++k)
      if (IsBreak(p[k]))
        return k;
  }
  for (; i < n; ++i)
    if (IsBreak(p[i]))
      return i;
  return n;
}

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
      size_t stop = FindBreak(run);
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
  static constexpr size_t kSize = kRunUnits;
  LineCutter& cutter_;
  char16_t units_[kSize];
  size_t used_ = 0;
};

void DecodeUtf16(std::string_view bytes, bool bigEndian, LineCutter& cutter) {
  char16_t units[kRunUnits];
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t pairs = bytes.size() / 2;
  for (size_t done = 0; done < pairs;) {
    size_t n = std::min(kRunUnits, pairs - done);
    const unsigned char* q = p + 2 * done;
    if (bigEndian) {
      for (size_t k = 0; k < n; ++k)
        units[k] = static_cast<char16_t>(q[2 * k] << 8 | q[2 * k + 1]);
    } else {
      for (size_t k = 0; k < n; ++k)
        units[k] = static_cast<char16_t>(q[2 * k + 1] << 8 | q[2 * k]);
    }
    cutter.Run(std::u16string_view(units, n));
    done += n;
  }
  if (bytes.size() % 2)
    cutter.Run(u"\xFFFD");  // an odd byte at the end
}

// A broken sequence and the continuation bytes after it become one U+FFFD (the codec's rule).
void DecodeUtf8(std::string_view bytes, LineCutter& cutter) {
  Chunk chunk(cutter);
  Utf8Decode(bytes, [&chunk](char16_t unit) { chunk.Put(unit); });
  chunk.Flush();
}

void DecodeAnsi(std::string_view bytes, const AnsiCodePage& codePage, LineCutter& cutter) {
  // Line breaks are single bytes in every ANSI code page (no trail byte is CR or LF), so the text
  // is converted in runs that end after a line break, and no character is cut.
  std::u16string wide;
  for (size_t start = 0; start < bytes.size();) {
    size_t stop = std::min(bytes.size(), start + kRunUnits);
    while (stop < bytes.size() && bytes[stop - 1] != '\n' && bytes[stop - 1] != '\r')
      ++stop;
    codePage.ToWide(bytes.substr(start, stop - start), wide);
    cutter.Run(wide);
    start = stop;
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
