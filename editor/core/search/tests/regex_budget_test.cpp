// Patterns whose backtracking grows without bound must end within the matcher's budget, and the
// linear matcher then gives the answer the backtracking one would have given; linear searches
// must not be cut short by the budget.
#include <gtest/gtest.h>

#include <string>

#include "Regex.h"
#include "regex_test_support.h"

namespace zv {
namespace {

constexpr size_t kMegabyte = 1 << 20;

TEST(RegexBudget, PathologicalPatternsEndOnAMegabyteLineWithTheRightAnswer) {
  const std::u16string line(kMegabyte, u'a');
  const std::string whole = "0-" + std::to_string(kMegabyte);
  struct Case {
    std::u16string pattern;
    std::string expected;
  };
  const Case cases[] = {
      {u"(a|aa)*c", "no match"}, {u"(a|b)*", whole}, {u"(a*a*)+b?c", "no match"},
      {u"(.*)*x", "no match"},   {u"((a|a)|a)+$c", "no match"},
  };
  for (const auto& c : cases) {
    auto program = RegexCompile(c.pattern);
    if (!program) continue;  // refused patterns cannot hang either
    RegexBudget budget;
    RegexResult result = RegexRun(*program, line, true, false, budget);
    EXPECT_NE(result, RegexResult::OverBudget) << test::Narrow(c.pattern);
    EXPECT_EQ(result == RegexResult::Match ? test::Span(*program) : "no match", c.expected) << test::Narrow(c.pattern);
  }
}

TEST(RegexBudget, ExponentialBacktrackingFindsTheMatchLinearly) {
  auto program = RegexCompile(u"(a|aa)*c");
  ASSERT_NE(program, nullptr);
  RegexBudget budget;
  budget.extraSteps = 1 << 20;
  ASSERT_EQ(RegexRun(*program, std::u16string(60, u'a') + u"bc", true, false, budget), RegexResult::Match);
  EXPECT_EQ(test::Span(*program), "61-62");
  EXPECT_LE(budget.extraSteps, 0);
  // The pool is shared: a later call only has its own linear allowance, and still finds its match.
  ASSERT_EQ(RegexRun(*program, std::u16string(30, u'a') + u"c", true, false, budget), RegexResult::Match);
  EXPECT_EQ(test::Span(*program), "0-31");
  EXPECT_EQ(test::Span(*program, 1), "29-30");
  EXPECT_EQ(RegexRun(*program, u"aac", true, false, budget), RegexResult::Match);
  // The same with the case switch inside the loop.
  EXPECT_EQ(test::Find(u"x(a|~A)*y", u"x" + std::u16string(40, u'a') + u"y"), "0-42");
  EXPECT_EQ(test::Find(u"x(a|a)*y", u"x" + std::u16string(100000, u'a') + u"y"), "0-100002");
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
