// The functions of a user object that a gateway page can call: scripts of kind function,
// locally scripted, standing for no system function (the empty text; none does not qualify).
#pragma once

#include <string>
#include <vector>

#include "host/ZVIClassDef.h"

// The names of the class's eligible functions, in script-list order.
ZVSTATUS EligibleFunctionNames(ZVIClassDef* cls, std::vector<std::u16string>& names);

// The argument names of the first eligible function whose name equals `function` in any case;
// none when no function matches. The answer is the last host status (0 when all succeeded); the
// lookup stops at the first negative one with the names found so far.
ZVSTATUS FunctionArgumentNames(ZVIClassDef* cls, std::u16string_view function, std::vector<std::u16string>& names);
