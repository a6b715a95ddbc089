// Paths the IDE's services give a module through the session's service provider, and the host
// program's own path.
#pragma once

#include <optional>
#include <string>

#include "host/ZVGuids.h"
#include "host/ZVSession.h"

// The IDE service whose sixth operation (slot 5) names the target's file as a host string.
constexpr ZVGUID kTargetPathService = zvguid::SID_TargetService;

// The text the service at slot `slot` gives as a host string; none when the session has no such
// service (an answer without text is an empty path).
std::optional<std::u16string> ServiceHostString(ZVSession* session, const ZVGUID& sid, int slot);
// The text the service's sixth operation gives through the object the service's sixth
// operation hands out (the alternative engine service).
std::optional<std::u16string> ServiceObjectString(ZVSession* session, const ZVGUID& sid);
// The text the service at slot `slot` gives as an OLE string, freed after the copy.
std::optional<std::u16string> ServiceOleString(ZVSession* session, const ZVGUID& sid, int slot);

// The host program's full path ("" when it cannot be had).
std::u16string HostProgramPath();
