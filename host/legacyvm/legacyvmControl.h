// Control API of the legacyvm stand-in, for tests under host/ and of the gateway generator's
// boundary only.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// Host value objects made by ZVQueryZVIObject and not yet released.
ZV_HOSTAPI std::int32_t ZVLegacyStubLiveValues();
