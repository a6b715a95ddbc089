// The .NET assemblies that the IDE's current target references, as the IDE's target service
// lists them: the deploy sequence and the out-of-date check refresh the settings' list from it.
#pragma once

#include <vector>

#include "CZV_String.h"
#include "host/ZVSession.h"

// The assemblies' full paths; none when the IDE answers no target service or no reference list.
std::vector<CZV_String> GetReferencedAssemblies(ZVSession* session);
