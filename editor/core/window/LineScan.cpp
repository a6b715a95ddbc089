#include "LineScan.h"

#include <algorithm>

#include "text/Growth.h"

namespace zv {

namespace {

// The index of the element the scan resumes at; 0 when nothing before the change can be kept.
size_t ResumeIndex(const ElementList& elements, int32_t unchangedBefore) {
  if (unchangedBefore <= 0)
    return 0;
  // The first element that reaches the last unchanged column (or the first changed one).
  size_t low = 0, high = elements.size();
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    if (elements.End(middle) <= unchangedBefore - 1)
      low = middle + 1;
    else
      high = middle;
  }
  return low > 0 ? low - 1 : 0;
}

// Scans one element from the position into the list and answers the position after it.
int32_t ScanElement(wedit::ScanElementFn scan, std::u16string_view text, uint32_t& state, int32_t position,
                    ElementList& into, int32_t& flag) {
  auto length = static_cast<int32_t>(text.size());
  int32_t start = position;
  uint32_t before = state;
  flag = 0;
  int32_t style = scan(&state, text.data(), length, &position, &flag);
  position = std::clamp(position, start, length - 1);
  into.push_back(ColorElement{style, start, position - start + 1, -1, before});
  return position + 1;
}

// New elements are gathered in a list kept for the thread and copied into the line's list at
// their exact number, so a line's list is allocated once instead of growing from one element.
// A list grown by a very long line is not kept.
class Scratch {
public:
  Scratch() { list_.clear(); }
  ~Scratch() {
    if (list_.capacity() > kKept)
      ElementList().swap(list_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ElementList& List() noexcept { return list_; }

private:
  static constexpr size_t kKept = 4096;
  static thread_local ElementList list_;
};

thread_local ElementList Scratch::list_;

// Appends the gathered elements to the line's list.
void Append(ElementList& elements, const ElementList& fresh) {
  ReserveMore(elements, fresh.size());
  elements.append(fresh.data(), fresh.size());
}

}  // namespace

LineScanResult ScanLineElements(wedit::ScanElementFn scan, std::u16string_view text, uint32_t startState,
                                ElementList& elements, int32_t unchangedBefore, int32_t unchangedTail) {
  LineScanResult result;
  uint32_t state = startState;
  auto length = static_cast<int32_t>(text.size());
  unchangedBefore = std::min(unchangedBefore, length);
  unchangedTail = std::min(unchangedTail, length);
  bool known = (unchangedBefore > 0 || unchangedTail > 0) && !elements.empty() && elements.front().state == startState;
  if (!known || length == 0) {
    elements.clear();
    unchangedTail = 0;
  }
  size_t index = known ? ResumeIndex(elements, unchangedBefore) : 0;
  int32_t position = 0;
  if (!elements.empty()) {
    position = elements.Start(index);
    state = elements[index].state;
  }
  if (length == 0) {
    scan(&state, text.data(), 0, &position, &result.flag);
    result.endState = elements.endState = state;
    elements.endFlag = result.flag;
    result.keptFrom = 0;
    return result;
  }
  Scratch scratch;
  ElementList& fresh = scratch.List();
  if (unchangedTail <= 0) {
    elements.resize(index);
    while (position < length)
      position = ScanElement(scan, text, state, position, fresh, result.flag);
    Append(elements, fresh);
    result.endState = elements.endState = state;
    elements.endFlag = result.flag;
    result.keptFrom = elements.size();
    return result;
  }
  // The new elements go aside until the scan meets an old element at its shifted place, in the
  // same state, with the character before it unchanged too: from there on the scan would make
  // the old elements again.
  int32_t delta = length - elements.End(elements.size() - 1);
  int32_t tailStart = length - unchangedTail;
  size_t old = index;
  while (position < length) {
    if (position > tailStart) {
      int32_t oldPosition = position - delta;
      while (old < elements.size() && elements.Start(old) < oldPosition)
        ++old;
      if (old < elements.size() && elements.Start(old) == oldPosition && elements[old].state == state) {
        // The old elements from here on follow the new ones, moved by the change of length.
        elements.Splice(index, old, fresh.data(), fresh.size(), delta);
        result.endState = elements.endState;
        result.flag = elements.endFlag;
        result.keptFrom = index + fresh.size();
        return result;
      }
    }
    position = ScanElement(scan, text, state, position, fresh, result.flag);
  }
  elements.resize(index);
  Append(elements, fresh);
  result.endState = elements.endState = state;
  elements.endFlag = result.flag;
  result.keptFrom = elements.size();
  return result;
}

bool LaterLinesMayChange(std::optional<uint32_t> endBefore, uint32_t endAfter, const std::function<bool()>& rescanTest) {
  return endBefore ? *endBefore != endAfter : rescanTest();
}

}  // namespace zv
