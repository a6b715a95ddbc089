// Measuring a run of a line's characters whose tabs reach the next tab stop, and finding the
// column under an x in it. Measuring, drawing and printing share these, so the caret, the text and
// the printout never disagree about where a tab ends.
//
// Tab stops lie every `tabStop` pixels from the line's origin: the tab unit (pixels per tab
// column, from the tab scale and the font) times the tab width in columns. The text between tabs
// is measured by the caller's font: textWidth(chars, count) answers the width of that many
// characters, charEnds(chars, count, ends) the x after each of them, counted from their start.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zv {

// A tab stop never lies further than this from the one before: the x of a line is 32-bit, and a
// stop of zero pixels (an overflowed product) would divide by zero.
constexpr int32_t kWidestTabStop = 1 << 16;

// The width of one tab column: a positive tab scale is a percentage of the font's average
// character width, any other one of its widest (negated); never less than a pixel.
constexpr int32_t TabUnitPixels(int32_t scale, int32_t averageWidth, int32_t widestWidth) noexcept {
  int64_t unit = scale >= 1 ? int64_t{averageWidth} * scale / 100 : int64_t{widestWidth} * -int64_t{scale} / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(unit, 1, kWidestTabStop));
}

// The distance between tab stops: the unit times the tab width in columns.
constexpr int32_t TabStopPixels(int32_t unit, int32_t tabWidth) noexcept {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{unit} * tabWidth, 1, kWidestTabStop));
}

// The x a tab at x reaches: the next stop counted from the origin.
constexpr int32_t NextTabStop(int32_t x, int32_t origin, int32_t tabStop) noexcept {
  return ((x - origin) / tabStop + 1) * tabStop + origin;
}

// Walks a run from x: each stretch of text between tabs goes to onText(chars, count, x, width),
// each tab to onTab(x, stop). Answers the x after the run.
template <typename TextWidth, typename OnText, typename OnTab>
int32_t WalkRun(const char16_t* chars, int32_t count, int32_t x, int32_t origin, int32_t tabStop, TextWidth textWidth,
                OnText onText, OnTab onTab) {
  for (int32_t i = 0; i < count;) {
    int32_t j = i;
    while (j < count && chars[j] != u'\t')
      ++j;
    if (j > i) {
      int32_t width = textWidth(chars + i, j - i);
      onText(chars + i, j - i, x, width);
      x += width;
    }
    if (j < count) {
      int32_t stop = NextTabStop(x, origin, tabStop);
      onTab(x, stop);
      x = stop;
      ++j;
    }
    i = j;
  }
  return x;
}

// The width of a run that starts x0 pixels from the line's origin.
template <typename TextWidth>
int32_t RunWidth(const char16_t* chars, int32_t count, int32_t x0, int32_t tabStop, TextWidth textWidth) {
  auto none = [](auto&&...) {};
  return WalkRun(chars, count, x0, 0, tabStop, textWidth, none, none) - x0;
}

// The index in a run drawn from x0 whose character's middle lies beyond x; count when none does.
// Each stretch between tabs is measured once, and only the one under x character by character.
template <typename TextWidth, typename CharEnds>
int32_t ColumnInRun(const char16_t* chars, int32_t count, int32_t x0, int32_t x, int32_t tabStop, TextWidth textWidth,
                    CharEnds charEnds) {
  int32_t column = -1, next = 0;  // next: the index after what the walk has passed
  std::vector<int32_t> ends;
  WalkRun(
      chars, count, x0, 0, tabStop, textWidth,
      [&](const char16_t* text, int32_t n, int32_t left, int32_t width) {
        next = static_cast<int32_t>(text - chars) + n;
        if (column >= 0 || x >= left + width)
          return;
        ends.assign(static_cast<size_t>(n), 0);
        charEnds(text, n, ends);
        column = next;
        for (int32_t k = 0; k < n; ++k) {
          if (x - left < ((k == 0 ? 0 : ends[static_cast<size_t>(k - 1)]) + ends[static_cast<size_t>(k)]) / 2) {
            column = static_cast<int32_t>(text - chars) + k;
            break;
          }
        }
      },
      [&](int32_t left, int32_t stop) {
        if (column < 0 && x < (left + stop) / 2)
          column = next;
        ++next;
      });
  return column >= 0 ? column : count;
}

}  // namespace zv
