// The IDE's visual-theme test (hostshared) and its command runner (hostsys).
#pragma once

#include <cstdint>

#include "host/ZVSession.h"
#include "host/ZVTypes.h"

// hostshared: nonzero when the IDE draws with visual themes.
ZV_HOSTAPI std::int32_t ZVThemesActive();
// hostsys: asks the IDE to run a command text (for example one that opens an options page);
// nonzero when the IDE took it.
ZV_HOSTAPI std::int32_t ZVRunCommand(ZVSession* session, const char16_t* command);

// The IDE's theme helper, as its callers ask it.
class ZVXPThemeHelp {
public:
  bool IsXpThemeSupported() const { return ZVThemesActive() != 0; }
};
