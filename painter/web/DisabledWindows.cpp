/*
 * Records each window as it disables it, so that Restore works from that record alone.
 */
#include "DisabledWindows.h"

#include <algorithm>

void DisabledWindows::Disable(const std::vector<Window>& candidates) {
  for (Window window : candidates) {
    if (!calls_.IsWindow(window) || !calls_.IsEnabled(window))
      continue;
    if (std::find(disabled_.begin(), disabled_.end(), window) != disabled_.end())
      continue;
    calls_.Enable(window, false);
    disabled_.push_back(window);
  }
}

bool DisabledWindows::Restore() {
  if (disabled_.empty())
    return false;
  for (Window window : disabled_)
    if (calls_.IsWindow(window))
      calls_.Enable(window, true);
  // Emptied so that a second Restore returns false and a later Disable starts afresh.
  disabled_.clear();
  return true;
}
