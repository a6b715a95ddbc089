#include "line_words.h"
#include "quillon_indenter.h"

#include <wedit/plugin_protocol.h>

#include <gtest/gtest.h>

#include <string>

using namespace wedit;

namespace {

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(QuillonIndenter, RuleTable) {
  const struct {
    std::u16string previous, current;
    int32_t unit, tabWidth, delta;
  } table[] = {
      // 1: a closer right after its opener stays level with it; so does end choose after choose.
      {u"  if a then", u"end if", 4, 8, 2},
      {u"  if a then", u"  else", 4, 8, 0},
      {u"    choose case x", u"    end choose", 4, 8, 0},
      {u"case 1", u"case 2", 4, 8, 0},
      // 2: end choose after a case goes one level out.
      {u"        case 2", u"        end choose", 4, 8, -4},
      {u"  case 2", u"  end choose", 4, 8, -2},
      // 3: end choose elsewhere goes two levels out.
      {u"            x = 1", u"            end choose", 4, 8, -8},
      {u"      x = 1", u"      End Choose", 4, 8, -6},
      // 4: the first case under choose goes one level in.
      {u"  choose case x", u"case 1", 4, 8, 4},
      // 5: a closer goes one level out from the line above.
      {u"        x = 1", u"        next", 4, 8, -4},
      {u"  x", u"  loop", 4, 8, -2},
      {u"", u"    end if", 4, 8, -4},
      {u"\tx = 1", u"\tend if", 4, 8, -4},
      // 6: after an empty line nothing changes.
      {u"", u"x", 4, 8, 0},
      {u"", u"      x", 4, 8, 0},
      // 7: statements under choose go two levels in.
      {u"    choose case x", u"x", 4, 8, 12},
      // 8: after an opener one level in.
      {u"    if x then", u"a", 4, 8, 8},
      {u"\tIF x THEN", u"", 4, 8, 12},
      {u"for i = 1 to 10", u"  x", 4, 8, 2},
      {u"do while x", u"x", 4, 8, 4},
      {u"#if defined DEBUG", u"x", 4, 8, 4},
      {u"  elseif x then", u"x", 4, 8, 4},
      {u"try", u"x", 3, 8, 3},
      {u"catch (e)", u"x", 4, 8, 4},
      // 9: otherwise level with the line above, its width copied unchanged.
      {u"      x = 1", u"y", 4, 8, 6},
      {u"\t x", u"y", 4, 8, 9},
      {u"if x then y = 1", u"z", 4, 8, 0},
      {u"   ", u"z", 4, 8, 3},
      {u"endif", u"x", 4, 8, 0},
      // Without an indent unit nothing changes.
      {u"    if x then", u"a", 0, 8, 0},
  };
  for (const auto& row : table)
    EXPECT_EQ(indentDelta(row.previous, row.current, row.unit, row.tabWidth), row.delta)
        << "previous \"" << narrow(row.previous) << "\", current \"" << narrow(row.current) << "\"";
}

TEST(QuillonIndenter, OutdentNowWhenAClosingWordIsComplete) {
  const struct {
    std::u16string text;
    bool outdent;
  } table[] = {
      {u"End", true},      {u"    end", true},    {u"end if", false},   {u"end ", false},
      {u"end choose", true}, {u"#else", true},    {u"#END if", true},   {u"#elsewhere", false},
      {u"#elseif x", true}, {u"loop", true},      {u"loopx", false},    {u"catch", true},
      {u"finally", true},  {u"next i", false},    {u"if", false},       {u"", false},
      {u"  case", true},   {u"elseif", true},     {u"until", true},     {u"#if", false},
  };
  for (const auto& row : table)
    EXPECT_EQ(outdentNow(row.text), row.outdent) << narrow(row.text);
}

// The words that outdent at once are exactly the words that close a block, so the editor's
// watcher (which uses the same list) can undo an outdent when a word turns out longer.
TEST(QuillonIndenter, OutdentWordsCloseBlocks) {
  for (const char16_t* word : OutdentWords) {
    std::u16string text = std::u16string(u"        ") + word;
    EXPECT_TRUE(outdentNow(text)) << narrow(word);
    EXPECT_EQ(indentDelta(u"        x = 1", text, 4, 8), -4) << narrow(word);
    EXPECT_FALSE(outdentNow(text + u"x")) << narrow(word);
  }
}

TEST(LineWords, BeginAndEndWithWords) {
  EXPECT_TRUE(beginsWithWord(u"\t  If x", u"if"));
  EXPECT_FALSE(beginsWithWord(u"iffy", u"if"));
  EXPECT_TRUE(beginsWithWord(u"if", u"if", true));
  EXPECT_FALSE(beginsWithWord(u"if x", u"if", true));
  EXPECT_FALSE(beginsWithWord(u"i", u"if"));
  EXPECT_TRUE(endsWithWord(u"if x THEN \t", u"then"));
  EXPECT_TRUE(endsWithWord(u"ifthen", u"then"));
  EXPECT_FALSE(endsWithWord(u"if x then y", u"then"));
  EXPECT_FALSE(endsWithWord(u"hen", u"then"));
  EXPECT_EQ(leadingWidth(u" \t x", 8), 10);
  EXPECT_EQ(leadingWidth(u"   ", 4), 3);
}

}  // namespace
