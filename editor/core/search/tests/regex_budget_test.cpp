// Patterns whose backtracking grows without bound must end within the matcher's budget and
// answer "no match"; linear searches must not be cut short by it.
#include <gtest/gtest.h>

#include <string>

#include "Regex.h"
#include "regex_test_support.h"

namespace zv {
namespace {

constexpr size_t kMegabyte = 1 << 20;

TEST(RegexBudget, PathologicalPatternsEndOnAMegabyteLine) {
  const std::u16string line(kMegabyte, u'a');
  for (std::u16string pattern : {u"(a|aa)*c", u"(a|b)*", u"(a*a*)+b?c", u"(.*)*x", u"((a|a)|a)+$c"}) {
    auto program = RegexCompile(pattern);
    if (!program) continue;  // refused patterns cannot hang either
    RegexBudget budget;
    RegexResult result = RegexRun(*program, line, true, false, budget);
    EXPECT_NE(result, RegexResult::Match) << test::Narrow(pattern);
    EXPECT_EQ(RegexExec(*program, line, true, false), 0) << test::Narrow(pattern);
  }
}

TEST(RegexBudget, ExponentialBacktrackingOnAShortLineStops) {
  auto program = RegexCompile(u"(a|aa)*c");
  ASSERT_NE(program, nullptr);
  RegexBudget budget;
  budget.extraSteps = 1 << 20;
  EXPECT_EQ(RegexRun(*program, std::u16string(60, u'a') + u"bc", true, false, budget), RegexResult::OverBudget);
  EXPECT_LE(budget.extraSteps, 0);
  // The pool is shared: a later call only has its own linear allowance.
  EXPECT_EQ(RegexRun(*program, std::u16string(30, u'a') + u"bc", true, false, budget), RegexResult::OverBudget);
  EXPECT_EQ(RegexRun(*program, u"aac", true, false, budget), RegexResult::Match);
}

TEST(RegexBudget, LinearSearchesOfLongLinesComplete) {
  std::u16string line(kMegabyte, u'q');
  line += u"123x";
  struct Case {
    std::u16string pattern;
    std::string expected;
  };
  const Case cases[] = {
      {u"[0-9]+x", std::to_string(kMegabyte) + "-" + std::to_string(kMegabyte + 4)},
      {u"3x$", std::to_string(kMegabyte + 2) + "-" + std::to_string(kMegabyte + 4)},
      {u"~Q*1", "0-" + std::to_string(kMegabyte + 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(test::Find(c.pattern, line), c.expected) << test::Narrow(c.pattern);
  // Quadratic: the budget answers before the search of every start position ends.
  EXPECT_EQ(test::Find(u"q.*z", line.substr(0, 1 << 16)), "no match");
  // Deep, but within the backtracking allowance.
  std::u16string shorter(100000, u'q');
  EXPECT_EQ(test::Find(u"(q|1)+2", shorter + u"12"), "0-100002");
}

}  // namespace
}  // namespace zv
