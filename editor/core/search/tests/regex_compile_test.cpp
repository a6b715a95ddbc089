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

TEST(RegexCompile, FindsTheShortcuts) {
  struct Case {
    std::u16string pattern;
    char16_t first;  // 0: none
    bool anchored;
    std::u16string must;
  };
  const Case cases[] = {
      {u"abc", u'a', false, u""},
      {u"^abc", 0, true, u""},
      {u"ab|ac", 0, false, u""},
      {u".*ab.*cd", 0, false, u"cd"},  // the later of equal lengths
      {u".*abc.*d", 0, false, u"abc"},
      {u"x*yz", 0, false, u"yz"},
      {u"@abc", u'a', false, u""},     // a leading case switch does not hide the first unit
      {u"@.*abc", 0, false, u"abc"},
      {u"(ab)c", 0, false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::Narrow(c.pattern));
    auto program = RegexCompile(c.pattern);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->firstKnown ? program->firstUnit : 0, c.first);
    EXPECT_EQ(program->anchored, c.anchored);
    std::u16string must = program->mustOffset < 0
                              ? std::u16string()
                              : program->literals.substr(static_cast<size_t>(program->mustOffset),
                                                         static_cast<size_t>(program->mustLength));
    EXPECT_EQ(must, c.must);
  }
}

}  // namespace
}  // namespace zv
