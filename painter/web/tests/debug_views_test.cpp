// The debugger views' flags as the broker's events pass between them.
#include <gtest/gtest.h>

#include <vector>

#include "DebugViewState.h"

namespace {

// The code lookup is exact, so lower case finds nothing, unlike the event test below where "wds"
// matches the WDS views.
TEST(DebugViews, TheFactoryKnowsThreeCodesExactly) {
  ASSERT_NE(FindDebugViewKind(u"WDS"), nullptr);
  EXPECT_EQ(FindDebugViewKind(u"WDS")->EditorType, u"Debug.HTML");
  EXPECT_EQ(FindDebugViewKind(u"WDW")->Type, DebugViewType::Watch);
  EXPECT_EQ(FindDebugViewKind(u"WDCS")->EditorType, u"Debug.CallStack");
  EXPECT_EQ(FindDebugViewKind(u"wds"), nullptr);
  EXPECT_EQ(FindDebugViewKind(u""), nullptr);
}

// A few views and a broker that delivers each event to every view but the one that fired it.
struct Views {
  std::vector<DebugViewFlags> views;
  // Returns how many views answered. An index outside the vector makes no view the sender, so all
  // of them treat the event as foreign.
  int fire(std::size_t from, std::uint32_t event, std::u16string_view code) {
    int answered = 0;
    for (std::size_t i = 0; i < views.size(); ++i)
      answered += views[i].OnEvent(event, code, true, i == from).Answered;
    return answered;
  }
  void open(std::u16string_view code) {
    views.emplace_back(code);
    ASSERT_TRUE(views.back().MarkCurrent());
    fire(views.size() - 1, kEventViewBecameCurrent, code);
  }
  // The handover is taken before the view is erased, and its events go out afterwards, so only the
  // remaining views can take over. The index views.size() matches none of them.
  void close(std::size_t index, std::u16string_view code) {
    DebugViewFlags::Handover handover = views[index].End();
    views.erase(views.begin() + static_cast<std::ptrdiff_t>(index));
    if (handover.FireHighlight)
      fire(views.size(), kEventHighlightViewOfType, code);
    if (handover.FireCurrent)
      fire(views.size(), kEventShownViewBecomesCurrent, u"");
  }
};

// Losing current takes 4 from the flags and losing the highlight takes 8. The first view thus goes
// from 15 to 11 when a watch view opens, and to 3 when another source view does.
TEST(DebugViews, ANewViewTakesCurrentAndTheHighlightOfItsType) {
  Views v;
  v.open(u"WDS");
  EXPECT_EQ(v.views[0].ViewFlags(), 15u);
  v.open(u"WDW");
  EXPECT_EQ(v.views[0].ViewFlags(), 11u);  // still the highlighted source view, no longer current
  v.open(u"WDS");
  EXPECT_EQ(v.views[0].ViewFlags(), 3u);
  EXPECT_EQ(v.views[1].ViewFlags(), 11u);
  EXPECT_EQ(v.views[2].ViewFlags(), 15u);
  EXPECT_EQ(v.fire(9, kEventHasViewOfType, u"wds"), 2);
}

TEST(DebugViews, ClosingTheHighlightedViewHighlightsAnotherOfItsType) {
  Views v;
  v.open(u"WDS");
  v.open(u"WDS");
  v.close(1, u"WDS");
  EXPECT_TRUE(v.views[0].Highlighted());
  EXPECT_TRUE(v.views[0].Current());
}

// Without the sender check a view would clear its own flags on its own announcement. A second
// MarkCurrent returns false because nothing changes.
TEST(DebugViews, AViewIgnoresItsOwnEvents) {
  DebugViewFlags view(u"WDS");
  view.MarkCurrent();
  EXPECT_FALSE(view.OnEvent(kEventViewBecameCurrent, u"WDS", true, true).NotifyChanged);
  EXPECT_EQ(view.ViewFlags(), 15u);
  EXPECT_FALSE(view.MarkCurrent());
}

}  // namespace
