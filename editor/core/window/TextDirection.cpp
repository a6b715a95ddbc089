/*
 * Chooses the caret's shape from the keyboard language and moves selection ends outward over
 * right-to-left characters. Both ask a TextDirectionSystem for the facts and keep no state. The
 * two widening functions share RunEdge and differ only in the direction of its walk.
 */
#include "TextDirection.h"

#include <algorithm>

namespace zv {

namespace {

constexpr int32_t kFlagRows = 2;
constexpr uint8_t kStem = 0x40, kLeftOfStem = 0x80, kRightOfStem = 0x20;  // pixels 1, 0 and 2 of a row

// Walks from column in `step` direction while the character passed is right-to-left; the system
// is asked about a chunk at a time, so a long run costs a few calls.
int32_t RunEdge(const TextDirectionSystem& system, std::u16string_view line, int32_t column, int32_t step) {
  constexpr int32_t kChunk = 64;
  int32_t length = static_cast<int32_t>(line.size());
  column = std::clamp(column, 0, length);
  std::vector<char> marks;
  for (;;) {
    // Walking left from column 100 asks about 36 to 99, then 0 to 35; walking right from 100 asks
    // about 100 to 163 first. An empty chunk means the line's edge was reached.
    int32_t from = step < 0 ? std::max(column - kChunk, 0) : column;
    int32_t to = step < 0 ? column : std::min(column + kChunk, length);
    if (from == to)
      return column;
    marks.assign(static_cast<size_t>(to - from), 0);
    system.MarkRightToLeft(line.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)), marks);
    for (int32_t i = 0; i < to - from; ++i) {
      // Marks are read from the end nearest the column, so the first unmarked one stops the run;
      // leftward the answer lies just after that character.
      int32_t index = step < 0 ? to - from - 1 - i : i;
      if (!marks[static_cast<size_t>(index)])
        return step < 0 ? from + index + 1 : from + index;
    }
    column = step < 0 ? from : to;
  }
}

}  // namespace

CaretForm ChooseCaret(const TextDirectionSystem& system, int32_t lineHeight, int32_t plainWidth) {
  CaretForm form;
  if (!system.MidEastEnabled()) {
    form.width = plainWidth;
    return form;
  }
  uint16_t language = system.KeyboardPrimaryLanguage();
  bool leftward = language == kLanguageHebrew || language == kLanguageArabic;
  form.shape = leftward ? CaretForm::kFlagLeft : CaretForm::kFlagRight;
  form.width = 3;
  form.offset = -2;
  int32_t rows = std::max(lineHeight, 1);
  // Only the first byte of each row is written below; the second is padding and stays 0.
  form.bits.assign(static_cast<size_t>(rows) * 2, 0);
  for (int32_t row = 0; row < rows; ++row)
    form.bits[static_cast<size_t>(row) * 2] =
        static_cast<uint8_t>(kStem | (row < kFlagRows ? (leftward ? kLeftOfStem : kRightOfStem) : 0));
  return form;
}

int32_t WidenStartOverRightToLeft(const TextDirectionSystem& system, std::u16string_view line, int32_t column) {
  return RunEdge(system, line, column, -1);
}

int32_t WidenEndOverRightToLeft(const TextDirectionSystem& system, std::u16string_view line, int32_t column) {
  return RunEdge(system, line, column, 1);
}

}  // namespace zv
