#include <gtest/gtest.h>

#include <string>

#include "Regex.h"
#include "regex_test_support.h"

namespace zv {
namespace {

std::u16string Groups(int count) {
  std::u16string pattern;
  for (int i = 0; i < count; ++i) pattern += u"(a)";
  return pattern;
}

TEST(RegexCompile, RefusesMalformedPatterns) {
  const std::u16string refused[] = {
      u"x**",  u"*x",   u"(a*)*", u"a|*b", u"(a",  u"a)",   u"[z-a]", u"[a",   u"[]",   u"a\\",
      u"a~",   u"a@",   u"~",     u"+",    u"?a",  u"(?a)", u"a+*",   u"a?+",  u"()*",  u"^*",
      u"(a|)+", u"x|+", u"(b?)*", u"((a)", u"a))", Groups(20),
  };
  for (const auto& pattern : refused) EXPECT_EQ(RegexCompile(pattern), nullptr) << test::Narrow(pattern);
}

TEST(RegexCompile, AcceptsEdgesOfTheSyntax) {
  const std::u16string accepted[] = {
      u"",      u"a",    u"(a|)",  u"a|",   u"|",    u"()",     u"(a*)?", u"[]a]", u"[^]a]", u"[a-]",
      u"[-a]",  u"[a-a]", u"\\*",  u"\\\\", u"[\\]", u"~a",     u"a@b",   u"$",    u"^",      u"a?",
      Groups(19),
  };
  for (const auto& pattern : accepted) EXPECT_NE(RegexCompile(pattern), nullptr) << test::Narrow(pattern);
}

// The literals every match passes: the one it starts with (lead) and the longest one it contains
// when that is another (must), with the must's case rule and where it may start in the match.
TEST(RegexCompile, FindsTheShortcuts) {
  struct Case {
    std::u16string pattern;
    std::u16string lead;
    bool anchored;
    std::u16string must;
    RegexCase rule = RegexCase::Initial;  // of the must
    int32_t minBefore = 0;
    int32_t maxBefore = -1;
  };
  const auto I = RegexCase::Initial, E = RegexCase::Exact, F = RegexCase::Folded;
  const Case cases[] = {
      {u"abc", u"abc", false, u""},
      {u"^abc", u"abc", true, u""},
      {u"ab|ac", u"", false, u""},
      {u".*ab.*cd", u"", false, u"cd", I, 2},  // the later of equal lengths
      {u".*abc.*d", u"", false, u"abc", I, 0},
      {u"x*yz", u"", false, u"yz", I, 0},
      {u"@abc", u"abc", false, u""},  // a leading case switch does not hide the literal
      {u"@.*abc", u"", false, u"abc", E, 0},
      {u"(ab)c", u"ab", false, u""},  // into a group of one alternative
      {u"a(b|cd)ef", u"a", false, u"ef", I, 2, 3},
      {u"(ab|cd|needle)_", u"", false, u"_", I, 2, 6},
      {u"x?abc", u"", false, u"abc", I, 0, 1},
      {u"a+b", u"a", false, u"b", I, 1},
      {u"[0-9]+x", u"", false, u"x", I, 1},
      {u"tot(al|ally) +countdown", u"tot", false, u"countdown", I, 6},
      {u"..abc", u"", false, u"abc", I, 2, 2},
      {u"~AB.cd", u"AB", false, u"cd", F, 3, 3},
      {u"(a|~b)cd", u"", false, u"cd", F, 1, 1},  // a switch on one way only
      {u"(a|b)*cd", u"", false, u"cd", I, 0},
      {u"(ab)+c", u"ab", false, u""},       // the first pass of a plus is on the main path
      {u"(ab)*c", u"", false, u"c", I, 0},  // a star's is not
      {u"a*^b", u"", true, u"b", I, 0},     // a ^ anywhere on the main path anchors
      {u"(^a|b)c", u"", false, u"c", I, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::Narrow(c.pattern));
    auto program = RegexCompile(c.pattern);
    ASSERT_NE(program, nullptr);
    auto text = [&](const RegexLiteral& literal) {
      return literal.offset < 0 ? std::u16string()
                                : program->literals.substr(static_cast<size_t>(literal.offset),
                                                           static_cast<size_t>(literal.length));
    };
    EXPECT_EQ(text(program->lead), c.lead);
    EXPECT_EQ(program->anchored, c.anchored);
    EXPECT_EQ(text(program->must), c.must);
    if (c.must.empty()) continue;
    EXPECT_EQ(program->must.rule, c.rule);
    EXPECT_EQ(program->must.minBefore, c.minBefore);
    EXPECT_EQ(program->must.maxBefore, c.maxBefore);
  }
}

}  // namespace
}  // namespace zv
