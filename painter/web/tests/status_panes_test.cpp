/*
 * Checks the pane list, which keeps widths and texts, and the layout worked out from it for a
 * given bar width.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StatusPanes.h"

namespace {

TEST(StatusPanes, LayoutOfTwoPanes) {
  StatusPaneSet set;
  const std::int32_t widths[] = {100, 50};
  set.SetPanes(2, widths);
  StatusLayout layout = LayOutStatusPanes(800, set.Panes());
  // 800 - 8 - (100 + 50) = 642 is left free. Each pane starts 2 after what precedes it: 642 + 2 =
  // 644, then 644 + 100 + 2 = 746.
  EXPECT_EQ(layout.FreeWidth, 642);
  ASSERT_EQ(layout.Panes.size(), 2u);
  EXPECT_EQ(layout.Panes[0].Left, 644);
  EXPECT_EQ(layout.Panes[1].Left, 746);
  EXPECT_EQ(layout.Panes[1].Width, 50);
  EXPECT_EQ(layout.Panes[0].Flag, 0);
}

TEST(StatusPanes, SameCountKeepsTextsAnotherCountEmptiesThem) {
  StatusPaneSet set;
  const std::int32_t widths[] = {10, 20, 30};
  set.SetPanes(2, widths);
  EXPECT_TRUE(set.SetText(1, u"Ln 4"));
  // The shifted pointer passes {20, 30}, so pane 1 grows from 20 to 30 while its text stays.
  set.SetPanes(2, widths + 1);
  EXPECT_EQ(set.Panes()[1].Text, u"Ln 4");
  EXPECT_EQ(set.Panes()[1].Width, 30);
  set.SetPanes(3, widths);
  EXPECT_EQ(set.Panes()[1].Text, u"");
}

TEST(StatusPanes, IndexesOutsideThePanesAreRefused) {
  StatusPaneSet set;
  EXPECT_FALSE(set.SetText(0, u"x"));
  EXPECT_FALSE(set.SetWidth(0, 5));
  const std::int32_t widths[] = {10};
  set.SetPanes(1, widths);
  EXPECT_FALSE(set.SetText(1, u"x"));
  EXPECT_TRUE(set.SetWidth(0, 0));
  EXPECT_EQ(LayOutStatusPanes(100, set.Panes()).Panes[0].Flag, 1);
}

TEST(StatusPanes, LongTextsAreCutAndHugeWidthsWrapLikeTheHost) {
  StatusPaneSet set;
  const std::int32_t widths[] = {INT32_MAX, INT32_MAX};
  set.SetPanes(2, widths);
  set.SetText(0, std::u16string(300, u't'));
  StatusLayout layout = LayOutStatusPanes(0, set.Panes());
  EXPECT_EQ(layout.Panes[0].Text.size(), kMaxPaneTextChars);
  // Unsigned arithmetic gives the wrapped value without signed overflow: -8 - (2^32 - 2) comes to
  // -6.
  EXPECT_EQ(layout.FreeWidth, static_cast<std::int32_t>(0u - 8u - 2u * 0x7FFFFFFFu));
}

}  // namespace
