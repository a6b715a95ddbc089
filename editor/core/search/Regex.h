// The editor's regular expressions over UTF-16 code units.
//
// Syntax: ^ $ . [...] [^...] (...) | * + ? \c, and the case switches ~ (letters match
// regardless of case from here on) and @ (letters match exactly from here on). A switch holds
// along the path of the match that passes it: backtracking out of it undoes it, and each
// alternative and each start position begins with the case rule in force before it.
//
// RegexCompile answers null for a refused pattern. RegexExec tries the program on one subject
// (one line, or the part of it from a column) and keeps the groups of a match in the program
// for RegexExpand. The backtracking matcher has a budget of steps and backtracking entries; past
// it the linear matcher (RegexPike.h) finishes the subject, so no pattern can hang the caller or
// exhaust its memory, and none is answered "no match" where a match exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "RegexProgram.h"

namespace zv {

std::unique_ptr<RegexProgram> RegexCompile(std::u16string_view pattern);

// Shared by the calls of one search over many lines: each call may spend
// stepsPerUnit * (subject length + 1) steps freely; steps beyond that come out of extraSteps,
// so a whole search costs at most linear work plus one fixed allowance.
struct RegexBudget {
  int64_t stepsPerUnit = 64;
  int64_t extraSteps = int64_t{1} << 24;
  size_t maxBacktrack = size_t{1} << 20;  // entries of the backtracking stack (16 bytes each)
};

// OverBudget is no longer answered by RegexRun; callers still treat it as "too complex".
enum class RegexResult { NoMatch, Match, OverBudget };

RegexResult RegexRun(RegexProgram& program, std::u16string_view subject, bool startsLine, bool ignoreCase,
                     RegexBudget& budget);

// 1 on a match (groups kept in the program), 0 otherwise, also past a fresh budget.
int RegexExec(RegexProgram& program, std::u16string_view subject, bool startsLine, bool ignoreCase);

// The replacement template expanded from the program's last match: & and \0..\9 insert
// groups, \n LF, \t TAB, \& and \\ themselves; \U \L until \E or \e, \u \l the next item.
void RegexExpand(const RegexProgram& program, std::u16string_view replacement, std::u16string& out);

}  // namespace zv
