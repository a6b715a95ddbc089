#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_window.h"

namespace zv {
namespace {

using test::SearchWindow;

constexpr int32_t kRegex = kSearchRegex;
constexpr int32_t kBack = kSearchBackward;
constexpr int32_t kNoCase = kSearchIgnoreCase;
constexpr int32_t kWrap = kSearchWrap;
constexpr int32_t kScoped = kSearchScoped;

// One find after another on the same window: each step's answer and selection.
struct Step {
  int32_t options;
  const char16_t* pattern;  // null: repeat
  int32_t result;
  std::string selected;     // after the step
};

void RunSteps(SearchWindow& window, const std::vector<Step>& steps) {
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    EXPECT_EQ(window.Find(step.options, step.pattern), step.result);
    EXPECT_EQ(window.Selected(), step.selected);
  }
}

TEST(TextSearch, FindsForwardUntilTheEndOfTheText) {
  SearchWindow window(u"xabyab");
  RunSteps(window, {{0, u"ab", 1, "0:1-0:3"}, {0, nullptr, 1, "0:4-0:6"}, {0, nullptr, 3, "0:4-0:6"}});
  EXPECT_EQ(window.CaretAt(), "0:6");
  SearchWindow fresh(u"xabyab");
  RunSteps(fresh, {{0, u"zz", 2, "none"}});
}

TEST(TextSearch, FindsBackward) {
  SearchWindow window(u"xabyab", 0, 6);
  RunSteps(window, {{kBack, u"ab", 1, "0:4-0:6"}, {kBack, nullptr, 1, "0:1-0:3"}, {kBack, nullptr, 4, "0:1-0:3"}});
  EXPECT_EQ(window.CaretAt(), "0:1");
  // Begun at the scope end, reaching the start is "not found".
  SearchWindow atEnd(u"xabyab");
  atEnd.search.Begin(2);
  RunSteps(atEnd, {{kBack, u"zz", 2, "none"}});
}

TEST(TextSearch, GoesRoundWithWrap) {
  SearchWindow window(u"ab\nxx\nab x", 1, 0);
  RunSteps(window, {{kWrap, u"ab", 1, "2:0-2:2"}, {kWrap, nullptr, 1, "0:0-0:2"}, {kWrap, nullptr, 1, "2:0-2:2"}});
  EXPECT_EQ(window.search.Wrapped(), 0);
  SearchWindow none(u"ab\nxx\nab", 1, 1);
  RunSteps(none, {{kWrap, u"zz", 2, "none"}, {kWrap | kBack, u"zz", 2, "none"}});
  // A find that goes round sets the wrapped flag; the next find clears it again.
  SearchWindow once(u"ab\nxx", 1, 0);
  RunSteps(once, {{kWrap, u"ab", 1, "0:0-0:2"}});
  EXPECT_EQ(once.search.Wrapped(), 1);
  once.search.ClearWrap();
  EXPECT_EQ(once.search.Wrapped(), 0);
}

TEST(TextSearch, KeepsToTheScope) {
  SearchWindow window(u"ab0\nab1\nab2\nab3\nab4\nab5");
  window.SelectText(2, 0, 4, 3);
  window.search.Begin(0);
  RunSteps(window, {{kScoped, u"ab", 1, "2:0-2:2"},
               {kScoped, nullptr, 1, "3:0-3:2"},
               {kScoped, nullptr, 1, "4:0-4:2"},
               {kScoped, nullptr, 2, "4:0-4:2"}});
  window.SelectText(2, 1, 4, 1);
  window.search.Begin(0);
  // The ab of line 2 begins before the scope: outside it.
  RunSteps(window, {{kScoped | kBack | kWrap, u"ab", 1, "3:0-3:2"},
                    {kScoped | kBack | kWrap, nullptr, 2, "3:0-3:2"}});
  C_Cursor start, end;
  window.search.ScopeStart(start);
  window.search.ScopeEnd(end);
  EXPECT_EQ(start.LineNumber() * 10 + start.Column(), 21);
  EXPECT_EQ(end.LineNumber() * 10 + end.Column(), 41);
  // Forward, the ab that runs past the scope end is outside it too.
  window.SelectText(0, 1, 1, 1);
  window.search.Begin(0);
  RunSteps(window, {{kScoped, u"b0", 1, "0:1-0:3"}, {kScoped, u"ab", 2, "0:1-0:3"}});
}

TEST(TextSearch, MatchesTheOptionsTable) {
  struct Case {
    std::u16string text;
    int32_t options;
    std::u16string pattern;
    int32_t result;
    std::string selected;
  };
  const Case cases[] = {
      {u"ab_ab ab", kSearchWholeWord, u"ab", 1, "0:6-0:8"},
      {u"ab_ab\nab", kSearchWholeWord | kBack, u"ab", 4, "none"},  // from the caret at 0:0 nothing lies before
      {u"xaAb Ab", kNoCase, u"AB", 1, "0:2-0:4"},
      {u"xab", kNoCase, u"AB", 1, "0:1-0:3"},
      {u"xaAb", 0, u"AB", 2, "none"},
      {u"aaa", kRegex, u"^a", 1, "0:0-0:1"},
      {u"qqq\nyyy", kRegex, u"x*", 2, "none"},
      {u"qqq\nxxx", kRegex, u"x+", 1, "1:0-1:3"},
      {u"one two", kRegex, u"t(w)o$", 1, "0:4-0:7"},
      {u"Tab\tstop", kRegex, u"\\t", 1, "0:3-0:4"},
      {u"abc ABC", kRegex, u"ABC", 1, "0:4-0:7"},
      {u"abc ABC", kRegex | kNoCase, u"ABC", 1, "0:0-0:3"},
      {u"abc ABC", kRegex | kNoCase, u"@ABC", 1, "0:4-0:7"},
      {u"abc ABC", kRegex, u"~ABC", 1, "0:0-0:3"},
      {u"ab abc", kSearchOneElement, u"ab", 1, "0:0-0:2"},
      {u"abc ab", kSearchOneElement, u"ab", 1, "0:4-0:6"},
      {u"xx", kRegex, u"(x", 0, "none"},
  };
  for (const auto& c : cases) {
    SearchWindow window(c.text);
    EXPECT_EQ(window.Find(c.options, c.pattern.c_str()), c.result) << test::Narrow(c.pattern);
    EXPECT_EQ(window.Selected(), c.selected) << test::Narrow(c.pattern);
  }
}

TEST(TextSearch, BeginsWhereTheStartModeSays) {
  struct Case {
    int32_t startMode;
    int32_t options;
    std::string selected;
  };
  const Case cases[] = {
      {0, 0, "1:3-1:5"},         // the caret
      {1, 0, "0:0-0:2"},         // the scope start
      {2, kBack, "2:0-2:2"},     // the scope end
      {0, kBack, "1:0-1:2"},
      {2, 0, "none"},
  };
  for (const auto& c : cases) {
    SearchWindow window(u"ab\nab ab\nab", 1, 3);
    window.search.Begin(c.startMode);
    window.Find(c.options, u"ab");
    EXPECT_EQ(window.Selected(), c.selected) << c.startMode << " " << c.options;
  }
}

TEST(TextSearch, RegexNeedsTheLineStart) {
  SearchWindow window(u"aaa", 0, 1);
  RunSteps(window, {{kRegex, u"^a", 3, "none"}});
}

TEST(TextSearch, RepeatsOrForgetsThePattern) {
  SearchWindow window(u"ab AB (b");
  RunSteps(window, {{0, nullptr, 0, "none"},            // no pattern yet
               {kNoCase, u"AB", 1, "0:0-0:2"},
               {kNoCase, nullptr, 1, "0:3-0:5"},
               {kRegex, u"(b", 0, "0:3-0:5"},    // refused: the previous pattern is dropped
               {kRegex, nullptr, 0, "0:3-0:5"}});
  // A kept pattern is made again when a later find changes the kind of search.
  SearchWindow again(u"a.c abc");
  RunSteps(again, {{0, u"a.c", 1, "0:0-0:3"}, {kRegex, nullptr, 1, "0:4-0:7"}});
  SearchWindow refused(u"(x");
  RunSteps(refused, {{0, u"(x", 1, "0:0-0:2"}, {kRegex, nullptr, 0, "0:0-0:2"}, {0, nullptr, 0, "0:0-0:2"}});
}

TEST(TextSearch, RegexBackwardTakesTheLastMatchBeforeTheCaret) {
  SearchWindow window(u"ab ab\nxx ab ab", 1, 8);
  RunSteps(window, {{kRegex | kBack, u"a(b)", 1, "1:6-1:8"},
               {kRegex | kBack, nullptr, 1, "1:3-1:5"},
               {kRegex | kBack, nullptr, 1, "0:3-0:5"},
               {kRegex | kBack, nullptr, 1, "0:0-0:2"},
               {kRegex | kBack, nullptr, 4, "0:0-0:2"}});
}

TEST(TextSearch, PathologicalPatternOverManyLinesEnds) {
  std::u16string text;
  for (int i = 0; i < 2000; ++i) text += std::u16string(28, u'a') + u"cxe\n";
  SearchWindow window(text);
  EXPECT_EQ(window.Find(kRegex, u"(a|aa)*c.d"), 2);
}

// The search goes line by line: a literal cut by a line end is no match, in any mode, and the
// whole literal on a later line is found.
TEST(TextSearch, DoesNotMatchALiteralAcrossALineEnd) {
  struct Case {
    int32_t options;
    const char16_t* pattern;
  } cases[] = {
      {0, u"needle"},       {kNoCase, u"NEEDLE"},       {kRegex, u"needle"},        {kRegex | kNoCase, u"NEEDLE"},
      {kRegex, u"ne+dle"},  {kRegex, u"[m-n]eedle"},    {kRegex, u"x*needle"},      {kRegex, u"(a|n)eedle"},
      {kBack, u"needle"},   {kRegex | kBack, u"needle"},
  };
  for (const Case& c : cases) {
    SearchWindow window(u"a nee\ndle b\nneedle", (c.options & kBack) ? 2 : 0, (c.options & kBack) ? 6 : 0);
    RunSteps(window, {{c.options, c.pattern, 1, "2:0-2:6"}});
  }
}

// 100,000 lines of near misses with the one match on the last line: each kind of shortcut
// (plain scan, leading literal, required literal, first units, leading run) finds it.
TEST(TextSearch, FindsTheOneMatchAtTheEndOfALongText) {
  std::u16string text;
  for (int i = 0; i < 100000; ++i) text += u"need nEedl 42 sel x_ tot count 1999 ab c_\n";
  text += u"select needle_in_haystack 12345x totally  countdown";
  const int32_t last = 100000;
  struct Case {
    int32_t options;
    const char16_t* pattern;
    int32_t start, end;
  } cases[] = {
      {0, u"needle", 7, 13},
      {kNoCase, u"NEEDLE_IN", 7, 16},
      {kRegex, u"needle", 7, 13},
      {kRegex | kNoCase, u"NEEDLE", 7, 13},
      {kRegex, u"[0-9]+x", 26, 32},
      {kRegex, u"sel.*hay", 0, 20},
      {kRegex, u"tot(al|ally) +countdown", 33, 51},
      {kRegex, u"(ab|cd|needle)_", 7, 14},
      {kRegex, u"[a-z]*_in", 7, 16},
  };
  SearchWindow window(text);
  for (const Case& c : cases) {
    window.caret = C_Cursor(&window.buffer, 0, 0);
    window.search.Begin(0);
    RunSteps(window, {{c.options, c.pattern, 1,
                       std::to_string(last) + ":" + std::to_string(c.start) + "-" + std::to_string(last) + ":" +
                           std::to_string(c.end)}});
  }
}

TEST(TextSearch, ReportsTheLastMatch) {
  SearchWindow window(u"one\ntwo three");
  PositionTriple start, end;
  EXPECT_FALSE(window.search.LastMatch(start, end));
  EXPECT_EQ(window.Find(0, u"three"), 1);
  ASSERT_TRUE(window.search.LastMatch(start, end));
  EXPECT_EQ(start.line * 100 + start.column, 104);
  EXPECT_EQ(end.line * 100 + end.column, 109);
}

// A pattern whose cost outruns the matcher's budget is never reported as "not found" where a
// match exists: the search either finds it or fails (answer 0, as for a bad pattern).
TEST(TextSearch, CostlyPatternsFindOrFailButNeverMiss) {
  std::u16string ab;
  for (int i = 0; i < 500000; ++i) ab += u"ab";
  struct Case {
    const char* name;
    std::u16string text;
    const char16_t* pattern;
  } cases[] = {
      {"alternation star before the needle", ab + u"needle", u"(a|b)*needle"},
      {"match after an expensive start", u"x" + std::u16string(1000000, u'a') + u" xay", u"x(a|a)*y"},
      {"exponential on a short line", std::u16string(30, u'a') + u"c", u"(a|aa)*c"},
  };
  for (const Case& c : cases) {
    SearchWindow window(c.text);
    int32_t result = window.Find(kSearchRegex, c.pattern);
    EXPECT_TRUE(result == kSearchFound || result == kSearchBadPattern) << c.name << ": " << result;
  }
}

}  // namespace
}  // namespace zv
