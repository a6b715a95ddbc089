// The UI-state stream's text: header, body and parsing.
#include <gtest/gtest.h>

#include "UIStateText.h"

namespace {

TEST(UIStateText, HeaderCountsEachLineWithFourMore) {
  UIStateSelection selection{{u"c:\\ab.zvl"}, {u"w_main"}};
  // Each line costs its text plus four characters for tag, tab, CR and LF: 9 + 4 and 6 + 4 make
  // 23.
  EXPECT_EQ(23u, uistate::BodyLength(selection));
  EXPECT_EQ(u"GENBC00000023\r\n", uistate::Header(uistate::BodyLength(selection)));
  EXPECT_EQ(u"L\tc:\\ab.zvl\r\nO\tw_main\r\n", uistate::Body(selection));
  // The header has a fixed size of 15 characters: five for the tag, eight digits and the line end.
  EXPECT_EQ(uistate::kHeaderChars, uistate::Header(0).size());
  EXPECT_EQ(u"GENBC00000000\r\n", uistate::Header(0));
}

TEST(UIStateText, TagsAndLengths) {
  EXPECT_EQ(2u, uistate::LineEndChars(u"GENBC"));
  EXPECT_EQ(1u, uistate::LineEndChars(u"GENUI"));
  // Zero means the tag is not known. The comparison is exact, so small letters or a missing
  // character are enough to be refused.
  EXPECT_EQ(0u, uistate::LineEndChars(u"genbc"));
  EXPECT_EQ(0u, uistate::LineEndChars(u"GENB"));
  EXPECT_EQ(23u, uistate::ParseLength(u"00000023"));
  // Reading stops at the first character that is not a digit, so "12abc999" gives 12 and a leading
  // minus gives 0.
  EXPECT_EQ(12u, uistate::ParseLength(u"12abc999"));
  EXPECT_EQ(0u, uistate::ParseLength(u"-0000001"));
  EXPECT_EQ(99999999u, uistate::ParseLength(u"99999999"));
}

TEST(UIStateText, ParseReadsBothLineEndsAndIgnoresOtherLines) {
  // All three bodies must give the same selection. The last one mixes both line ends and stops
  // without any, so the final line has to count even when unterminated.
  const char16_t* bodies[] = {
      u"L\tc:\\ab.zvl\r\nX\tskip\r\nO\tw_main\r\nL\td.zvl\r\n",
      u"L\tc:\\ab.zvl\nX\tskip\nO\tw_main\nL\td.zvl\n",
      u"L\tc:\\ab.zvl\nO\tw_main\r\nL\td.zvl",
  };
  for (const char16_t* body : bodies) {
    UIStateSelection s = uistate::ParseBody(body);
    ASSERT_EQ(2u, s.Libraries.size());
    EXPECT_EQ(u"c:\\ab.zvl", s.Libraries[0]);
    EXPECT_EQ(u"d.zvl", s.Libraries[1]);
    ASSERT_EQ(1u, s.Objects.size());
    EXPECT_EQ(u"w_main", s.Objects[0]);
  }
}

TEST(UIStateText, ShortLinesStayInsideThemselves) {
  // The first two lines lack the tab, so skipping two characters unchecked would step over their
  // line ends.
  UIStateSelection s = uistate::ParseBody(u"L\nO\r\nL\t\n");
  ASSERT_EQ(2u, s.Libraries.size());
  EXPECT_EQ(u"", s.Libraries[0]) << "a tag alone gives the empty text, not the next line";
  EXPECT_EQ(u"", s.Libraries[1]);
  ASSERT_EQ(1u, s.Objects.size());
  EXPECT_EQ(u"", s.Objects[0]);
}

TEST(UIStateText, RoundTrip) {
  // Several objects and a path with a space show that order and inner spaces survive.
  UIStateSelection selection{{u"a.zvl", u"c:\\x y\\b.zvl"}, {u"o1", u"o2", u"o3"}};
  UIStateSelection back = uistate::ParseBody(uistate::Body(selection));
  EXPECT_EQ(selection.Libraries, back.Libraries);
  EXPECT_EQ(selection.Objects, back.Objects);
}

}  // namespace
