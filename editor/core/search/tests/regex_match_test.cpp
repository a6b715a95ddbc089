/*
 * Checks where the regex engine finds a match and which spans its groups get. A table covers whole
 * matches, including repeats, sets, anchors and case switches, and further tests look at the
 * groups. The group tests run the program first and then read the spans from it, since each run
 * leaves its result there. Spans are written as start-end with the end exclusive, counted in
 * UTF-16 units from the start of the subject.
 */
#include <gtest/gtest.h>

#include <string>

#include "Regex.h"
#include "regex_test_support.h"

namespace zv {
namespace {

struct MatchCase {
  std::u16string pattern;
  std::u16string subject;
  // When false, ^ does not match at the subject's first unit, so ^a finds nothing in aaa.
  bool startsLine;
  // Only the starting mode: ~ in a pattern turns case folding on and @ turns it off, so @ABC does
  // not match abc even when this is true.
  bool ignoreCase;
  std::string expected;  // span of the whole match, "no match" or "refused"
};

TEST(RegexExec, MatchesTheTableOfCases) {
  // The leftmost match wins, and repeats are greedy: ab* in xxabbc gives 2-5. In ~a@B only the a
  // is folded, so aB and AB match but ab does not.
  const MatchCase cases[] = {
      {u"ab*", u"a", true, false, "0-1"},
      {u"ab*", u"ab", true, false, "0-2"},
      {u"ab*", u"abbb", true, false, "0-4"},
      {u"ab*", u"xxabbc", true, false, "2-5"},
      {u"(ab)*", u"", true, false, "0-0"},
      {u"(ab)*", u"ab", true, false, "0-2"},
      {u"(ab)*", u"abab", true, false, "0-4"},
      {u"[]a]", u"]", true, false, "0-1"},
      {u"[]a]", u"a", true, false, "0-1"},
      {u"[a-]", u"-", true, false, "0-1"},
      {u"[a-]", u"a", true, false, "0-1"},
      {u"[^]a]", u"a]b", true, false, "2-3"},
      {u"[\\t]", u"x\ty", true, false, "1-2"},
      {u"[\\]", u"a\\", true, false, "1-2"},
      {u"a\\tb", u"a\tb", true, false, "0-3"},
      {u"a\\.b", u"axb a.b", true, false, "4-7"},
      {u"~abc", u"xABC", true, false, "1-4"},
      {u"~a@B", u"aB", true, false, "0-2"},
      {u"~a@B", u"AB", true, false, "0-2"},
      {u"~a@B", u"ab", true, false, "no match"},
      {u"@ABC", u"abc", true, true, "no match"},
      {u"abc", u"xABC", true, true, "1-4"},
      {u"^a", u"aaa", false, false, "no match"},
      {u"^a", u"aaa", true, false, "0-1"},
      {u"a$", u"aaa", true, false, "2-3"},
      {u"$", u"abc", true, false, "3-3"},
      {u"a|ab", u"ab", true, false, "0-1"},   // the first alternative that matches wins
      {u"(a|ab)c", u"abc", true, false, "0-3"},
      {u".*", u"abc", true, false, "0-3"},
      {u"a.c", u"a\u00E4c", true, false, "0-3"},
      {u"x*", u"aaa", true, false, "0-0"},
      {u"ab+c", u"abbbc ac", true, false, "0-5"},
      {u"abc*", u"abcc", true, false, "0-4"},  // the star takes the last unit of the run only
      {u"~a*B", u"xAAb", true, false, "1-4"},
      // Case switches hold along their own path only.
      {u"~ax|B", u"b", true, false, "no match"},
      {u"~zq|C", u"zc", true, false, "no match"},
      {u"(~a|b)C", u"bc", true, false, "no match"},
      {u"(~a|b)C", u"ac", true, false, "0-2"},
      {u"a?~b", u"aB", true, false, "0-2"},
      // Shortcut literals follow the case rule of their place in the pattern.
      {u".*~FOO", u"xfoo", true, false, "0-4"},
      {u"@.*FOO", u"xfoo", true, true, "no match"},
      {u"~Foo", u"fOO", true, false, "0-3"},
      {u"(x)*~FOO", u"foo", true, false, "0-3"},
      // Letters beyond ASCII fold too.
      {u"~\u00C4", u"\u00E4", true, false, "0-1"},
      {u"~[\u0391-\u03A9]", u"x\u03BB", true, false, "1-2"},
      {u"[A-Z]", u"q", true, true, "0-1"},
      {u"[^a-z]", u"Q", true, true, "no match"},
      {u"[a-c]+", u"xBCA", true, true, "1-4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(test::Find(c.pattern, c.subject, c.startsLine, c.ignoreCase), c.expected)
        << test::Narrow(c.pattern) << " on " << test::Narrow(c.subject);
}

TEST(RegexExec, FillsGroups) {
  struct GroupCase {
    std::u16string pattern;
    std::u16string subject;
    int group;
    std::string expected;
  };
  // A group inside a loop keeps its span when a later pass goes another way: on xab, the second
  // pass of x((a)|b)* takes b, yet group 2 still holds the a at 1-2.
  const GroupCase cases[] = {
      {u"(a)*", u"aaa", 1, "2-3"},  // a repeated group holds its last repetition
      {u"(a|b)+c", u"abbc", 1, "2-3"},
      {u"(a)|(b)", u"b", 1, "none"},
      {u"(a)|(b)", u"b", 2, "0-1"},
      {u"x((a)|b)*", u"xab", 2, "1-2"},
      {u"h(ell)o", u"say hello", 1, "5-8"},
      {u"(a(b(c)))", u"abc", 3, "2-3"},
  };
  for (const auto& c : cases) {
    auto program = RegexCompile(c.pattern);
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(RegexExec(*program, c.subject, true, false), 1) << test::Narrow(c.pattern);
    EXPECT_EQ(test::Span(*program, c.group), c.expected) << test::Narrow(c.pattern) << " group " << c.group;
  }
}

// Nineteen is the highest group number a pattern can use; one with twenty groups is refused by the
// compiler.
TEST(RegexExec, FillsTheNineteenthGroup) {
  std::u16string pattern, subject;
  for (int i = 0; i < 19; ++i) {
    pattern += u"(.)";
    // Each unit differs and falls to its own group, so group 19 must hold the unit at index 18,
    // giving 18-19.
    subject += static_cast<char16_t>(u'a' + i);
  }
  auto program = RegexCompile(pattern);
  ASSERT_NE(program, nullptr);
  ASSERT_EQ(RegexExec(*program, subject, true, false), 1);
  EXPECT_EQ(test::Span(*program, 19), "18-19");
}

TEST(RegexExec, TreatsNulAsAnOrdinaryUnit) {
  // The explicit length is needed: built from the pointer alone, the string would end at the NUL
  // and hold just a.
  std::u16string subject(u"a\0b", 3);
  EXPECT_EQ(test::Find(u"a.b", subject), "0-3");
  // The end anchor must go by the length of the subject, not by the NUL at index 1.
  EXPECT_EQ(test::Find(u"b$", subject), "2-3");
}

TEST(RegexExec, KeepsTheGroupsAfterTheSubjectIsGone) {
  auto program = RegexCompile(u"(l+)");
  ASSERT_NE(program, nullptr);
  {
    // Destroyed at the end of this block, before the expansion, so the program must hold the
    // matched text itself and not a view of the subject.
    std::u16string subject = u"hello";
    ASSERT_EQ(RegexExec(*program, subject, true, false), 1);
  }
  std::u16string out;
  RegexExpand(*program, u"<\\1>", out);
  EXPECT_EQ(out, u"<ll>");
}

}  // namespace
}  // namespace zv
