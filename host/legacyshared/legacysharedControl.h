// Control API of the legacyshared stand-in, for tests under host/ and of the gateway generator's
// boundary only. The heap's own controls (ZVStubLiveBlocks, ZVStubFailAllocationsAfter) are
// those of hostsharedControl.h, exported by this library as well.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// Calls of ZVDialogCommandHook so far.
ZV_HOSTAPI std::int32_t ZVLegacyStubCommandHookCalls();
// The next ZVGetOpenFileName answers this path without showing a dialog; none: show the dialog.
ZV_HOSTAPI void ZVLegacyStubAnswerOpenFile(const char16_t* path);
// What the last ZVGetOpenFileName was given: the initial file name, title and default extension,
// separated by "|", into `into` (capacity characters, terminator included).
ZV_HOSTAPI void ZVLegacyStubLastOpenFile(char16_t* into, std::int32_t capacity);
