// Control API of the genshared stand-in, for the stand-in IDE and tests under host/ only.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// The current target's folder (ending in a backslash); none: there is no current target.
ZV_HOSTAPI void ZVStubSetTargetFolder(const char16_t* folder);

// Characters of a folder buffer of the chooser.
constexpr int ZV_PATH_CHARS_STUB = 260;
// The folder chooser's next answers: `answered` 0 shows the real browser; otherwise a folder
// (chosen) or none (cancelled).
ZV_HOSTAPI void ZVStubSetFolderChoice(std::int32_t answered, const char16_t* folder);
// The initial folder of the chooser's last call; 0 when it was none.
ZV_HOSTAPI std::int32_t ZVStubLastFolderChoiceStart(char16_t* folder);
// What ZVGenCheckWindowsSdk answers from now on (1 at start).
ZV_HOSTAPI void ZVStubSetWindowsSdk(std::int32_t present);

// The .NET SDK folder ZVGenGetDotNetFolder answers (ending in a backslash); none: the tool folder.
ZV_HOSTAPI void ZVStubSetDotNetFolder(const char16_t* folder);

// The Windows SDK folder ZVGenGetSdkFolder answers; none: the IDE's registry setting, else the
// tool folder.
ZV_HOSTAPI void ZVStubSetSdkFolder(const char16_t* folder);
