// Control API of the hostdev stand-in, for the stand-in IDE and tests under host/ only.
#pragma once

#include "host/ZVTypes.h"

// The current target's library list ("a.zvl;b.zvl"); none: there is no target.
ZV_HOSTAPI void ZVStubSetLibraryList(const char16_t* list);
