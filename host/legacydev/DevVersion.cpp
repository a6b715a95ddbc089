#include <cstdint>

#include "host/ZVTypes.h"

// The library's generation; no module of this system asks for it.
ZV_HOSTAPI std::int32_t ZVDevGetVersion() { return 126; }
