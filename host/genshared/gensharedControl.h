// Control API of the genshared stand-in, for the stand-in IDE and tests under host/ only.
#pragma once

#include "host/ZVTypes.h"

// The current target's folder (ending in a backslash); none: there is no current target.
ZV_HOSTAPI void ZVStubSetTargetFolder(const char16_t* folder);
