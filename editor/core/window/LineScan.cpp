#include "LineScan.h"

#include <algorithm>

namespace zv {

LineScanResult ScanLineElements(wedit::ScanElementFn scan, std::u16string_view text, uint32_t startState,
                                ElementList& elements) {
  elements.clear();
  LineScanResult result;
  uint32_t state = startState;
  int32_t length = static_cast<int32_t>(text.size());
  if (length == 0) {
    int32_t position = 0;
    scan(&state, text.data(), 0, &position, &result.flag);
    result.endState = state;
    return result;
  }
  for (int32_t position = 0; position < length;) {
    int32_t start = position;
    result.flag = 0;
    int32_t style = scan(&state, text.data(), length, &position, &result.flag);
    position = std::clamp(position, start, length - 1);
    elements.push_back(ColorElement{style, start, position - start + 1, -1});
    position += 1;
  }
  result.endState = state;
  return result;
}

}  // namespace zv
