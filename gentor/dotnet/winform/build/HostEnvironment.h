// The desktop target's world inside the IDE: genshared's paths, cipherhost's cipher service and
// the Win32 file system.
#pragma once

#include "settings/WinFrmEnvironment.h"

const WinFrmEnvironment& HostEnvironment();
