// Control API of the hostvm stand-in, for the stand-in IDE and tests under host/ only.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// The library list ("a.zvl;b.zvl") ZVVMGetLibraryList answers for `owner`; none forgets it.
ZV_HOSTAPI void ZVStubSetVmLibraryList(void* owner, const char16_t* list);
// Builds from this library fail from now on; none: every build may succeed again.
ZV_HOSTAPI void ZVStubFailBuildOf(const char16_t* library);
// How often ZVVMFinishBuild was called in this process.
ZV_HOSTAPI std::int32_t ZVStubFinishBuildCalls();
