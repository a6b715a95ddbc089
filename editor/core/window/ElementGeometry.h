// Where columns lie on a line whose colour elements carry their measured widths.
//
// The view measures each element once and keeps its width until the line is scanned again. The
// x of a column is then the widths of the elements before it plus a measure of the part of its
// own element, and the column under an x is looked for inside the one element that holds x, so a
// caret move or a click on a very long line measures a few characters instead of the line.
//
// measure(start, count, x) answers the width of `count` characters from column `start` drawn from
// x; within(start, count, x0, x) answers the column under x inside the run of `count` characters
// from `start` drawn from x0 (start + count when x lies beyond its last character's middle).
// Every x counts from the line's origin, where tab stops are measured from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/ColorElement.h"

namespace zv {

// Gives every element without a width its width; answers whether the elements cover the line's
// `length` characters in order, without which no column can be placed by them. Elements of a line
// changed since its last scan may reach beyond its end: the walk stops before such an element, so
// nothing past the line's text is measured.
template <typename Measure>
bool MeasureElementWidths(ElementList& elements, int32_t length, Measure measure) {
  int32_t x = 0, next = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    ColorElement& element = elements[i];
    int32_t start = elements.Start(i);
    if (start != next || element.length < 0 || element.length > length - start) {
      elements.SetGapless(false);
      return false;
    }
    next = start + element.length;
    if (element.width < 0)
      element.width = measure(start, element.length, x);
    x += element.width;
  }
  elements.SetGapless(true);
  elements.SetMeasured(elements.size(), x);
  return next == length && (length == 0 || !elements.empty());
}

// The x of a column. Once the elements are known to run without a gap, only those between the
// column and the one asked for before are walked (and measured where they have no width), so the
// caret's x after a keystroke in a very long line costs what changed, not the line.
template <typename Measure>
std::optional<int32_t> XOfColumnByElements(ElementList& elements, int32_t length, int32_t column, Measure measure) {
  if (!elements.Gapless() || elements.empty()) {
    if (!MeasureElementWidths(elements, length, measure))
      return std::nullopt;
  } else if (elements.End(elements.size() - 1) != length || elements.Start(0) != 0) {
    return std::nullopt;
  }
  // The first element that ends after the column (the last one for the line's end).
  size_t low = 0, high = elements.size();
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    if (elements.End(middle) > column)
      high = middle;
    else
      low = middle + 1;
  }
  size_t i = low, k = elements.Measured();
  int32_t x = elements.MeasuredX();
  for (; k > i; --k)
    x -= elements[k - 1].width;
  for (; k < i && k < elements.size(); ++k) {
    ColorElement& element = elements[k];
    if (element.length < 0 || element.length > length - elements.Start(k))
      break;
    if (element.width < 0)
      element.width = measure(elements.Start(k), element.length, x);
    x += element.width;
  }
  elements.SetMeasured(k, x);
  if (k < i)
    return std::nullopt;
  if (i == elements.size())
    return x;
  int32_t start = elements.Start(i);
  return x + (column > start ? measure(start, column - start, x) : 0);
}

template <typename Measure, typename Within>
std::optional<int32_t> ColumnOfXByElements(ElementList& elements, int32_t length, int32_t x, Measure measure,
                                           Within within) {
  if (!MeasureElementWidths(elements, length, measure))
    return std::nullopt;
  int32_t left = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    const ColorElement& element = elements[i];
    if (x < left + element.width)
      return within(elements.Start(i), element.length, left, x);
    left += element.width;
  }
  return length;
}

}  // namespace zv
