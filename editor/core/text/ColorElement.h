// One colouring element of a line: a run of characters drawn in one style.
#pragma once

#include <cstdint>
#include <vector>

namespace zv {

struct ColorElement {
  int32_t style = 0;
  int32_t start = 0;   // column of the first character
  int32_t length = 0;  // characters in the run
  int32_t width = -1;  // pixel width, -1 until the view measures it
  uint32_t state = 0;  // the scanner's state word before the element: a rescan can resume here
};

// A line's elements in column order; a line that is not scanned holds no list at all.
using ElementList = std::vector<ColorElement>;

}  // namespace zv
