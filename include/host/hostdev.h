// hostdev: the IDE's development library (the target's library list).
#pragma once

#include "host/ZVSession.h"

// The current target's library paths separated by ";", in the session's pool (given back with
// hostshared ZVPoolFree); none when there is no target. `owner` is the address 1032 bytes into
// `project` (ZVSessionProject::LibraryListOwner).
ZV_HOSTAPI const char16_t* ZVDevGetLibraryList(ZVSession* session, void* owner, ZVSessionProject* project);
