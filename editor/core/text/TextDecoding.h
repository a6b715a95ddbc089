// Reading the bytes of a text file: encoding detection and the cutting into lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zv {

class AnsiCodePage;

struct DetectedEncoding {
  int32_t encoding = 0;  // the Buffer's encoding flags
  size_t textStart = 0;  // bytes of the byte-order mark
};

// EF BB BF: UTF-8; FF FE: UTF-16 LE; FE FF: UTF-16 BE (each mark skipped). Without a mark the
// first two bytes decide: a zero second byte is UTF-16 LE, a zero first byte UTF-16 BE, two
// non-zero bytes ANSI. A file shorter than two bytes is ANSI.
DetectedEncoding DetectEncoding(std::string_view bytes) noexcept;

struct DecodedText {
  bool anyCharacter = false;  // false: the file held no character at all
  bool endsWithBreak = false; // the last character was a line break
};

// Calls the sink with each line (without its break). CR, LF and CR LF each end a line; bytes that
// do not decode become U+FFFD; U+FFFF is an ordinary character.
DecodedText DecodeLines(std::string_view bytes, const DetectedEncoding& detected, const AnsiCodePage& codePage,
                        const std::function<void(std::u16string_view)>& sink);

}  // namespace zv
