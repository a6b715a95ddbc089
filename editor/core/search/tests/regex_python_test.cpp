// Differential test: the engine against Python's re on generated patterns and subjects of
// the syntax both share (see gen_python_cases.py).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Regex.h"
#include "regex_test_support.h"

namespace zv {
namespace {

struct PythonCase {
  const char16_t* pattern;
  const char16_t* subject;
  int ignoreCase;
  int matched;
  const char* spans;  // start and end of group 0, 1, ...; -1 for a group that took no part
};

std::vector<int> Numbers(const char* text) {
  std::vector<int> out;
  std::istringstream in(text);
  for (int number; in >> number;) out.push_back(number);
  return out;
}

const PythonCase kCases[] = {
#include "regex_python_cases.inc"
};

// Runs every case with the budget given (null: RegexExec's own).
void ExpectAgreement(const RegexBudget* limits) {
  int failures = 0;
  std::u16string_view compiled;
  std::unique_ptr<RegexProgram> program;
  for (const auto& c : kCases) {
    if (c.pattern != compiled) {  // the cases of one pattern come together
      compiled = c.pattern;
      program = RegexCompile(c.pattern);
    }
    ASSERT_NE(program, nullptr) << test::Narrow(c.pattern);
    const std::vector<int> expected = Numbers(c.spans);
    int matched = 0;
    if (limits) {
      RegexBudget budget = *limits;
      matched = RegexRun(*program, c.subject, true, c.ignoreCase != 0, budget) == RegexResult::Match;
    } else {
      matched = RegexExec(*program, c.subject, true, c.ignoreCase != 0);
    }
    std::vector<int> spans;
    if (matched) {
      for (size_t group = 0; group < expected.size() / 2; ++group) {
        bool took = program->start[group] >= 0;
        spans.push_back(took ? program->matchStart + program->start[group] : -1);
        spans.push_back(took ? program->matchStart + program->end[group] : -1);
      }
    }
    if (matched != c.matched || spans != expected) {
      ADD_FAILURE() << test::Narrow(c.pattern) << " on \"" << test::Narrow(c.subject) << "\""
                    << (c.ignoreCase ? " ignoring case" : "") << ": Python "
                    << testing::PrintToString(expected) << ", here " << testing::PrintToString(spans);
      if (++failures == 20) return;
    }
  }
}

TEST(RegexPython, AgreesWithPythonRe) { ExpectAgreement(nullptr); }

// Without any budget the backtracking matcher gives up at once and the linear one answers alone.
TEST(RegexPython, LinearMatcherAgreesWithPythonRe) {
  RegexBudget none;
  none.stepsPerUnit = 0;
  none.extraSteps = 0;
  none.maxBacktrack = 0;
  ExpectAgreement(&none);
}

}  // namespace
}  // namespace zv
