// The linear matcher: a Pike simulation of the compiled program, for the subjects on which the
// backtracking matcher runs out of its budget. It keeps every live thread of the program at once,
// in the order of the backtracking matcher's preferences, so it finds the same match (leftmost,
// then the first alternative and the longest run that the backtracking matcher would take) in
// time linear in the subject: at most one thread per program state and unit.
#pragma once

#include <cstdint>
#include <string_view>

#include "RegexProgram.h"

namespace zv {

// On a match, slots holds the groups as the backtracking matcher leaves them: starts, then ends
// (RegexProgram::kGroups each), -1 for a group that took no part.
bool RegexPikeRun(const RegexProgram& program, std::u16string_view subject, bool startsLine, bool ignoreCase,
                  int32_t* slots);

}  // namespace zv
