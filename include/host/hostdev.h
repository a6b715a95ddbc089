// hostdev: the IDE's development library (the target's library list).
#pragma once

#include "host/ZVSession.h"

// The current target's library paths separated by ";", in the session's pool (given back with
// hostshared ZVPoolFree); none when there is no target. `owner` is the address 1032 bytes into
// `project` (ZVSessionProject::LibraryListOwner).
ZV_HOSTAPI const char16_t* ZVDevGetLibraryList(ZVSession* session, void* owner, ZVSessionProject* project);

class IZV_DebugBroker;
class IVS_ViewManager;
class IZV_ServiceProvider;
// The IDE's debug broker, one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVDevGetDebugger(IZV_DebugBroker** out);
// The view manager for the debugger window, one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVDevDebugCommand(IZV_ServiceProvider* services, ZVHWND debuggerWindow, IVS_ViewManager** out);

// Splits an entry of a host list ("<name>|<path>") into its two texts, each at most 260
// characters with the terminator (`first`, `second`: 260 characters each); an entry without
// "|" is all path. 1 when both fitted, 0 when a text was cut.
ZV_HOSTAPI std::int32_t ZVDevSplitPath(const char16_t* entry, char16_t* first, char16_t* second);
