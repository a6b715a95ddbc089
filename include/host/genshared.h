// genshared: the library the IDE's generators share (paths, build-file helpers, property sheets).
#pragma once

#include <cstdint>

#include "host/ZVSession.h"

// Characters of a path buffer, terminator included.
constexpr int ZV_PATH_CHARS = 260;

// The current target's folder, ending in a backslash, into `folder` (ZV_PATH_CHARS characters).
// 1 when there is one; otherwise 0 and `folder` is the empty text.
ZV_HOSTAPI std::int32_t ZVGenGetTargetFolder(ZVSession* session, char16_t* folder);
