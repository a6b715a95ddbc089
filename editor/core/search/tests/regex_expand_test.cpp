/*
 * Checks how a replacement template is expanded from the groups of the last match. Each table case
 * compiles a pattern, runs it and only then expands, because the expansion reads the match from
 * the program. A separate test expands from a program that has never been run.
 */
#include <gtest/gtest.h>

#include <string>

#include "Regex.h"
#include "regex_test_support.h"

namespace zv {
namespace {

TEST(RegexExpand, ExpandsTheTableOfTemplates) {
  struct Case {
    std::u16string pattern;
    std::u16string subject;
    std::u16string replacement;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"h(ell)o", u"hello", u"\\u&-\\U\\1\\E!", u"HELLO-ELL!"},
      {u"x", u"x", u"a\\qb", u"a\\qb"},
      {u"x", u"x", u"a\\", u"a\\"},
      {u"b+", u"abbc", u"[&&]", u"[bbbb]"},
      {u"b+", u"abbc", u"\\&\\\\", u"&\\"},
      {u"b", u"b", u"1\\n2\\t3", u"1\n2\t3"},
      {u"(a)|(b)", u"b", u"[\\1][\\2]", u"[][b]"},
      {u"(a)", u"a", u"\\10", u"a0"},  // groups from 10 on cannot be referenced
      {u"(a)", u"a", u"\\9|\\0", u"|a"},
      {u"w", u"w", u"\\Uab\\Ecd", u"ABcd"},
      {u"w", u"w", u"\\Uab\\ecd", u"ABcd"},
      {u"(.+)", u"HeLLo", u"\\L\\1 X", u"hello x"},
      {u".*", u"HeLLo", u"\\L&", u"hello"},
      {u"w", u"w", u"\\uab", u"Ab"},
      {u"w", u"w", u"\\lAB", u"aB"},
      {u"w", u"w", u"\\u\\lab", u"Ab"},  // upper case wins when both are pending
      {u"(ab)", u"ab", u"\\u\\1\\1", u"ABab"},
      {u"w", u"w", u"\\U\\lab", u"Ab"},  // \l clears the persistence that \U set
      {u"w", u"w", u"\\u\\&x", u"&x"},
      {u"w", u"w", u"", u""},
  };
  for (const auto& c : cases) {
    auto program = RegexCompile(c.pattern);
    ASSERT_NE(program, nullptr) << test::Narrow(c.pattern);
    ASSERT_EQ(RegexExec(*program, c.subject, true, false), 1) << test::Narrow(c.pattern);
    // Filled beforehand to show that the expansion replaces what the string held instead of
    // appending to it.
    std::u16string out = u"old text";
    RegexExpand(*program, c.replacement, out);
    EXPECT_EQ(out, c.expected) << test::Narrow(c.replacement);
  }
}

// With no run before it, both & and \1 insert nothing, leaving only the literal angle brackets.
TEST(RegexExpand, InsertsNothingForGroupsBeforeAnyMatch) {
  auto program = RegexCompile(u"(a)");
  ASSERT_NE(program, nullptr);
  std::u16string out;
  RegexExpand(*program, u"<&\\1>", out);
  EXPECT_EQ(out, u"<>");
}

}  // namespace
}  // namespace zv
