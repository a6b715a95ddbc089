// The deliverable's own module: icons, dialogs and string resources are loaded from it.
#pragma once

#include "host/ZVTypes.h"

// Kept by the deliverable's entry point at process attach.
extern ZVHINSTANCE ModuleInstance;
