/*
 * Defines the shared module handle, null until process attach sets it.
 */
#include "ModuleInstance.h"

ZVHINSTANCE ModuleInstance = nullptr;
