// The current target's library list, as hostdev answers it for the IDE session.
#pragma once

#include <string>
#include <vector>

#include "host/ZVSession.h"

// The target's library paths, in order, without empty entries; none without a project.
std::vector<std::u16string> TargetLibraries(ZVSession* session);
