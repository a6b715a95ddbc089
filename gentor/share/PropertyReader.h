// Reader of the project property stream: lines "key:value" CR LF in a fixed order, walked from
// the front. A read takes the line at the current position only when it holds the key; a read
// that fails leaves the position where it was, so a caller may try another key there.
//
// Portable: the stream text comes from the IDE's project storage, so every read is bounded by
// the text and a list count never exceeds the lines that follow it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PropertyReader {
public:
  explicit PropertyReader(std::u16string_view text) noexcept : text_(text) {}

  // The line's key must begin with `key` (as many characters as `key` has); the character
  // after it, normally the colon, is skipped unchecked; the value runs to the next CR LF.
  bool Text(std::u16string_view key, std::u16string& value);
  // 1 when the value's first character is "1", else 0.
  bool Bool(std::u16string_view key, std::int32_t& value);
  // The value must read as a decimal integer (leading blanks, a sign, digits; the rest ignored).
  bool Int(std::u16string_view key, std::int32_t& value);
  // A count line, then exactly that many item lines; an empty line is an empty item. A negative
  // count reads as none; a count larger than the lines left is not taken.
  bool List(std::u16string_view key, std::vector<std::u16string>& items);
  // The next whole line without any key, for blocks of "key:value" lines after a count.
  bool Line(std::u16string& line);

  size_t Position() const noexcept { return position_; }
  std::u16string_view Rest() const noexcept { return text_.substr(position_); }

  // A decimal integer as the stream reads it; false when no digit follows the sign.
  static bool ParseInt(std::u16string_view text, std::int32_t& value) noexcept;

private:
  // The value of the line at the position and where the line ends (after its CR LF).
  bool valueAt(std::u16string_view key, std::u16string_view& value, size_t& next) const;
  bool hasLines(size_t from, size_t count) const noexcept;

  std::u16string_view text_;
  size_t position_ = 0;
};
