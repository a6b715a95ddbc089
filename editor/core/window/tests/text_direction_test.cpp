// The caret and highlight ends on systems with right-to-left support, with the system's answers
// set by the test: no test machine offers a Hebrew or Arabic keyboard layout to switch to.
#include <gtest/gtest.h>

#include <string>

#include "TextDirection.h"

using namespace zv;

namespace {

// A system whose answers the test sets; Hebrew letters are its right-to-left characters.
struct SetSystem : TextDirectionSystem {
  bool midEast = false;
  uint16_t language = 0x09;
  mutable int32_t calls = 0;

  bool MidEastEnabled() const override { return midEast; }
  uint16_t KeyboardPrimaryLanguage() const override { return language; }
  void MarkRightToLeft(std::u16string_view text, std::vector<char>& marks) const override {
    ++calls;
    for (size_t i = 0; i < text.size(); ++i)
      marks[i] = text[i] >= u'\u05D0' && text[i] <= u'\u05EA';
  }
};

}  // namespace

TEST(TextDirection, TheCaretShowsTheKeyboardsDirectionWhereTheSystemSupportsIt) {
  struct Case {
    bool midEast;
    uint16_t language;
    CaretForm::Shape shape;
    int32_t width, offset;
  };
  const Case cases[] = {
      {false, 0x09, CaretForm::kPlain, 2, 0},
      {false, kLanguageHebrew, CaretForm::kPlain, 2, 0},
      {true, 0x09, CaretForm::kFlagRight, 3, -2},
      {true, 0x07, CaretForm::kFlagRight, 3, -2},
      {true, kLanguageHebrew, CaretForm::kFlagLeft, 3, -2},
      {true, kLanguageArabic, CaretForm::kFlagLeft, 3, -2},
  };
  for (const Case& c : cases) {
    SetSystem system;
    system.midEast = c.midEast;
    system.language = c.language;
    CaretForm form = ChooseCaret(system, 18, 2);
    EXPECT_EQ(form.shape, c.shape) << c.midEast << " " << c.language;
    EXPECT_EQ(form.width, c.width);
    EXPECT_EQ(form.offset, c.offset);
    EXPECT_EQ(form.bits.size(), c.shape == CaretForm::kPlain ? 0u : 36u);
  }
}

// The bitmap: a stem in the middle pixel of every row and a flag on the writing side at the top.
TEST(TextDirection, TheFlaggedCaretHasAStemAndAFlagAtItsTop) {
  SetSystem system;
  system.midEast = true;
  for (uint16_t language : {uint16_t{0x09}, kLanguageArabic}) {
    system.language = language;
    CaretForm form = ChooseCaret(system, 5, 1);
    uint8_t flag = language == kLanguageArabic ? 0xC0 : 0x60;
    const uint8_t expected[] = {flag, 0, flag, 0, 0x40, 0, 0x40, 0, 0x40, 0};
    EXPECT_EQ(form.bits, std::vector<uint8_t>(std::begin(expected), std::end(expected))) << language;
  }
}

TEST(TextDirection, HighlightEndsTakeInTheRightToLeftCharactersTheyTouch) {
  // Columns: "ab " 0-2, Hebrew 3-6, " cd" 7-9.
  const std::u16string line = u"ab \u05D0\u05D1\u05D2\u05D3 cd";
  struct Case {
    int32_t column, start, end;
  };
  const Case cases[] = {
      {0, 0, 0},   // no right-to-left character near
      {2, 2, 2},
      {3, 3, 7},   // at the run's first character: an end takes in the run
      {5, 3, 7},   // inside the run: both move to its edges
      {7, 3, 7},   // just after the run: a start takes it in
      {8, 8, 8},
      {10, 10, 10},
  };
  SetSystem system;
  for (const Case& c : cases) {
    EXPECT_EQ(WidenStartOverRightToLeft(system, line, c.column), c.start) << c.column;
    EXPECT_EQ(WidenEndOverRightToLeft(system, line, c.column), c.end) << c.column;
  }
}

// A right-to-left run of 1,000,000 characters is crossed a chunk at a time.
TEST(TextDirection, ALongRightToLeftRunIsAskedAboutInChunks) {
  std::u16string line = u"x" + std::u16string(1'000'000, u'\u05D0') + u"y";
  SetSystem system;
  EXPECT_EQ(WidenStartOverRightToLeft(system, line, 500'000), 1);
  EXPECT_EQ(WidenEndOverRightToLeft(system, line, 500'000), 1'000'001);
  EXPECT_LT(system.calls, 20'000);
  EXPECT_EQ(WidenEndOverRightToLeft(system, line, 5'000'000), 1'000'002);
}
