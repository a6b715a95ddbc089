// The scanner that a scanner plug-in DLL exports; each DLL defines it for its own dialect.
#pragma once

#include "scanner.h"

namespace wedit {

const Scanner& pluginScanner();

}  // namespace wedit
