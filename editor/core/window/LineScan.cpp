#include "LineScan.h"

#include <algorithm>

namespace zv {

namespace {

// The index of the element the scan resumes at; 0 when nothing can be kept.
size_t ResumeIndex(const ElementList& elements, uint32_t startState, int32_t unchangedBefore) {
  if (unchangedBefore <= 0 || elements.empty() || elements.front().state != startState)
    return 0;
  // The first element that reaches the last unchanged column (or the first changed one).
  auto holding = std::lower_bound(elements.begin(), elements.end(), unchangedBefore - 1,
                                  [](const ColorElement& e, int32_t column) { return e.start + e.length <= column; });
  size_t index = static_cast<size_t>(holding - elements.begin());
  return index > 0 ? index - 1 : 0;
}

}  // namespace

LineScanResult ScanLineElements(wedit::ScanElementFn scan, std::u16string_view text, uint32_t startState,
                                ElementList& elements, int32_t unchangedBefore) {
  LineScanResult result;
  uint32_t state = startState;
  int32_t length = static_cast<int32_t>(text.size());
  int32_t resumeAt = 0;
  if (size_t index = ResumeIndex(elements, startState, std::min(unchangedBefore, length))) {
    resumeAt = elements[index].start;
    state = elements[index].state;
    elements.resize(index);
  } else {
    elements.clear();
  }
  if (length == 0) {
    int32_t position = 0;
    scan(&state, text.data(), 0, &position, &result.flag);
    result.endState = elements.endState = state;
    return result;
  }
  for (int32_t position = resumeAt; position < length;) {
    int32_t start = position;
    uint32_t before = state;
    result.flag = 0;
    int32_t style = scan(&state, text.data(), length, &position, &result.flag);
    position = std::clamp(position, start, length - 1);
    elements.push_back(ColorElement{style, start, position - start + 1, -1, before});
    position += 1;
  }
  result.endState = elements.endState = state;
  return result;
}

bool LaterLinesMayChange(std::optional<uint32_t> endBefore, uint32_t endAfter, const std::function<bool()>& rescanTest) {
  return endBefore ? *endBefore != endAfter : rescanTest();
}

}  // namespace zv
