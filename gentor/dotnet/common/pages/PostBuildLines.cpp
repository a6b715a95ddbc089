/*
 * Holds the list rules as plain functions over texts and numbers: none calls a window, and a move
 * out of range leaves the entries untouched.
 */
#include "PostBuildLines.h"

#include <utility>

#include "PageText.h"

std::vector<std::u16string> StoredPostBuildLines(const std::vector<std::u16string>& entries) {
  std::vector<std::u16string> lines;
  for (const std::u16string& entry : entries)
    if (!TrimmedBlanks(entry).empty())
      lines.push_back(entry);  // the stored text keeps its blanks
  return lines;
}

PostBuildButtons PostBuildButtonState(int selected, int first, int count) noexcept {
  const bool any = selected > 0;
  // With 3 entries and the last one selected, first is 2: up is possible, down is not (2 < 2
  // fails).
  return {any, any && first > 0, any && first < count - 1};
}

int MovePostBuildLine(std::vector<std::u16string>& entries, int index, int step) {
  const int to = index + step;
  if (index < 0 || index >= static_cast<int>(entries.size()) || to < 0 || to >= static_cast<int>(entries.size()))
    return index;
  std::swap(entries[static_cast<size_t>(index)], entries[static_cast<size_t>(to)]);
  return to;
}
