// The right-to-left side of the view: the caret that shows the keyboard's direction, and
// selection highlights whose ends take in the right-to-left characters they touch.
//
// What the system answers (whether it supports right-to-left text, the language of the current
// keyboard layout, which characters are of right-to-left class) comes through TextDirectionSystem,
// so tests can set answers that no test machine's system gives.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zv {

class TextDirectionSystem {
public:
  virtual ~TextDirectionSystem() = default;
  virtual bool MidEastEnabled() const = 0;
  // The primary language of the keyboard layout of the current thread.
  virtual uint16_t KeyboardPrimaryLanguage() const = 0;
  // Sets marks[i] for each character text[i] of right-to-left class (marks has text's size).
  virtual void MarkRightToLeft(std::u16string_view text, std::vector<char>& marks) const = 0;
};

constexpr uint16_t kLanguageArabic = 0x01;
constexpr uint16_t kLanguageHebrew = 0x0D;

// The caret: a plain one, or on a system with right-to-left support a 3-pixel-wide bitmap with a
// small flag at its top pointing the way the keyboard writes, set 2 pixels to the left.
struct CaretForm {
  enum Shape : int32_t { kPlain = 0, kFlagRight = 1, kFlagLeft = 2 };
  Shape shape = kPlain;
  int32_t width = 1;
  int32_t offset = 0;  // added to the caret's x
  // The monochrome bitmap of a flagged caret, rows of 2 bytes (word-aligned), top row first.
  std::vector<uint8_t> bits;
};

CaretForm ChooseCaret(const TextDirectionSystem& system, int32_t lineHeight, int32_t plainWidth);

// Selection ends on a line: a start moves left and an end right over the right-to-left characters
// that touch them, so a highlight never cuts a right-to-left run.
int32_t WidenStartOverRightToLeft(const TextDirectionSystem& system, std::u16string_view line, int32_t column);
int32_t WidenEndOverRightToLeft(const TextDirectionSystem& system, std::u16string_view line, int32_t column);

}  // namespace zv
