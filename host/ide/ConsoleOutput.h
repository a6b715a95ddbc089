// Lines the stand-in IDE's programs print: UTF-16 text written to standard output as UTF-8, one
// line each, flushed at once so that a script reading the output sees every line as it comes.
#pragma once

#include <string>

namespace zvide {

void PrintLine(const std::u16string& line);

}  // namespace zvide
