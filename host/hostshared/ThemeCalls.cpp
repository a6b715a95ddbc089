// Whether the IDE draws with visual themes. Tests can force the answer: a headless display has
// no theme, and the themed form of a page must still be reachable.
#include <windows.h>
#include <uxtheme.h>

#include <atomic>

#include "host/hostthemes.h"
#include "hostsharedControl.h"

namespace {
std::atomic<std::int32_t> forced{-1};
}  // namespace

std::int32_t ZVThemesActive() {
  const std::int32_t answer = forced.load();
  if (answer >= 0)
    return answer;
  return IsAppThemed() && IsThemeActive() ? 1 : 0;
}

void ZVStubSetThemes(std::int32_t active) { forced.store(active < 0 ? -1 : (active ? 1 : 0)); }
