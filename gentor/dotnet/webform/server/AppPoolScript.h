// The VBScript that makes the application pool of a deployed Web Forms application run 32-bit
// applications, the Classic pipeline and .NET 4.0 (IIS 7 and later). Its arguments: a file
// holding appcmd's listing of the application, and appcmd's path. It takes the pool's name from
// the listing ("applicationPool:" up to the last ")"), lists the pool's configuration into the
// same file and sets the three values unless all are set already. Each appcmd call runs from a
// one-line batch beside the listing, with the pool's name in double quotes and its percent
// signs doubled; a name holding a double quote or a line break is refused. A failure is echoed
// and the script quits with 1.
#pragma once

#include <string>
#include <vector>

std::vector<std::u16string> AppPoolScriptLines();
