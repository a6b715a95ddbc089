#include <gtest/gtest.h>

#include <string>

#include "search_window.h"

namespace zv {
namespace {

using test::SearchWindow;

TEST(Replace, ExpandsFromTheLastMatchInOneUndoGroup) {
  SearchWindow window(u"hello world\nsecond");
  ASSERT_EQ(window.Find(kSearchRegex, u"w(or)ld"), 1);
  std::u16string expanded;
  ASSERT_EQ(window.search.ExpandReplacement(u"<\\U\\1>", expanded), 1);
  EXPECT_EQ(expanded, u"<OR>");
  int32_t groups = window.history.UndoCount();
  EXPECT_EQ(window.search.Replace(u"\\U\\1\\E\\n&"), 1);
  EXPECT_EQ(window.buffer.Text(), u"hello OR\nworld\nsecond");
  EXPECT_EQ(window.Selected(), "0:6-1:5");
  EXPECT_EQ(window.CaretAt(), "1:5");
  EXPECT_EQ(window.history.UndoCount(), groups + 1);
  window.history.Undo(1);
  EXPECT_EQ(window.buffer.Text(), u"hello world\nsecond");
}

TEST(Replace, CopiesPlainReplacementsAndLeavesBackwardCaretAtTheStart) {
  SearchWindow window(u"a&b a&b", 0, 7);
  ASSERT_EQ(window.Find(kSearchBackward, u"&b"), 1);
  EXPECT_EQ(window.search.Replace(u"\\1&"), 1);
  EXPECT_EQ(window.buffer.Text(), u"a&b a\\1&");
  EXPECT_EQ(window.CaretAt(), "0:5");
}

TEST(Replace, NeedsASelectionAndAnEditableLine) {
  SearchWindow window(u"abc");
  std::u16string out;
  EXPECT_EQ(window.search.ExpandReplacement(u"x", out), 0);
  EXPECT_EQ(window.search.Replace(u"x"), 0);
  ASSERT_EQ(window.Find(0, u"b"), 1);
  window.protectedLines.insert(0);
  EXPECT_EQ(window.search.Replace(u"x"), 0);
  EXPECT_EQ(window.buffer.Text(), u"abc");
}

TEST(ReplaceAll, MakesOnePassWithWrapEvenWhenTheReplacementMatches) {
  struct Case {
    std::u16string text;
    int32_t line;
    int32_t column;
    int32_t options;
    std::u16string pattern;
    std::u16string replacement;
    int32_t result;
    int32_t count;
    std::u16string after;
  };
  const Case cases[] = {
      {u"a a a", 0, 2, kSearchWrap, u"a", u"aa", 1, 3, u"aa aa aa"},
      {u"a\na\na", 1, 0, kSearchWrap, u"a", u"aa", 1, 3, u"aa\naa\naa"},
      {u"a a a", 0, 3, kSearchWrap | kSearchBackward, u"a", u"aa", 1, 3, u"aa aa aa"},
      {u"xa ya", 0, 1, kSearchWrap | kSearchRegex, u"(.)a", u"\\1aa", 1, 2, u"xaa yaa"},
      {u"a a a", 0, 2, 0, u"a", u"aa", 3, 2, u"a aa aa"},  // without wrap: to the end of the text
      {u"a a a", 0, 0, 0, u"a", u"b", 1, 3, u"b b b"},
      {u"abab", 0, 0, kSearchWrap, u"ab", u"", 1, 2, u""},
      {u"one two", 0, 0, kSearchWrap, u"zz", u"x", 2, 0, u"one two"},
      // several matches on a line are replaced in one edit of it: the same text as one by one
      {u"ab ab ab\nab ab", 0, 0, 0, u"ab", u"xyz", 1, 5, u"xyz xyz xyz\nxyz xyz"},
      {u"xa xa xa", 0, 4, kSearchWrap, u"xa", u"y", 1, 3, u"y y y"},
      {u"xa xa xa xa", 0, 2, kSearchWrap, u"xa", u"y", 1, 4, u"y y y y"},
      {u"aaa", 0, 0, kSearchRegex, u"^a", u"", 1, 3, u""},
      {u"a1 b2 c3", 0, 0, kSearchRegex, u"([a-z])([0-9])", u"\\2\\1", 1, 3, u"1a 2b 3c"},
      {u"a a\tb", 0, 0, 0, u"a", u"\t", 1, 2, u"\t \t\tb"},
  };
  for (const auto& c : cases) {
    SearchWindow window(c.text, c.line, c.column);
    window.search.SetOptions(c.options);
    int32_t count = -1;
    EXPECT_EQ(window.search.ReplaceAll(c.pattern.c_str(), c.replacement, count), c.result)
        << test::Narrow(c.text) << " " << test::Narrow(c.pattern);
    EXPECT_EQ(count, c.count) << test::Narrow(c.text);
    EXPECT_EQ(window.buffer.Text(), c.after) << test::Narrow(c.text);
    if (count > 0) {
      window.history.Undo(1);  // one group for the whole loop
      EXPECT_EQ(window.buffer.Text(), c.text);
    }
  }
}

TEST(ReplaceAll, CountsNoRefusedReplacementAndSilencesTheBeep) {
  SearchWindow window(u"ab\nab\nab");
  window.protectedLines.insert(1);
  window.search.SetOptions(0);
  int32_t count = 0;
  EXPECT_EQ(window.search.ReplaceAll(u"ab", u"x", count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(window.buffer.Text(), u"x\nab\nx");
  EXPECT_TRUE(window.beepWasOff);
  EXPECT_TRUE(window.beep);
}

// The matches of a line are replaced in one edit of it (a delete and an insert to undo), and the
// last replacement is selected as when they are replaced one by one.
TEST(ReplaceAll, ReplacesTheMatchesOfALineInOneEdit) {
  SearchWindow window(u"beta\none beta two beta three beta");
  window.search.SetOptions(0);
  int32_t count = 0;
  ASSERT_EQ(window.search.ReplaceAll(u"beta", u"B", count), 1);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(window.buffer.Text(), u"B\none B two B three B");
  EXPECT_EQ(window.Selected(), "1:18-1:19");
  EXPECT_EQ(window.CaretAt(), "1:19");
  EXPECT_EQ(window.history.UndoRecords(), 4);
}

// Many matches on many lines, replaced within their lines or across them: one undo step takes all
// back, and redo brings all again.
TEST(ReplaceAll, AtScaleIsOneStepBothWays) {
  std::u16string text;
  for (int i = 0; i < 300; ++i) text += u"a beta b beta\n";
  struct Case {
    const char* name;
    const char16_t* replacement;
  } cases[] = {{"within the line", u"BETA!"}, {"shorter", u""}, {"with a line break", u"be\nta"}};
  for (const Case& c : cases) {
    SearchWindow window(text);
    window.search.SetOptions(0);
    int32_t count = 0;
    ASSERT_EQ(window.search.ReplaceAll(u"beta", c.replacement, count), 1) << c.name;
    EXPECT_EQ(count, 600) << c.name;
    const std::u16string replaced = window.buffer.Text();
    ASSERT_EQ(window.history.UndoCount(), 1) << c.name;
    window.history.Undo(1);
    EXPECT_EQ(window.buffer.Text(), text) << c.name;
    window.history.Redo(1);
    EXPECT_EQ(window.buffer.Text(), replaced) << c.name;
  }
}

}  // namespace
}  // namespace zv
