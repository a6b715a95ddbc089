// The selection dialog's tree without a window: how a stored selection shows, how marks spread,
// and which selection list the marks give back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SelectionTree.h"
#include "hostsharedControl.h"

namespace {

struct Document {
  std::map<std::u16string, std::vector<std::u16string>> Ports{
      {u"B", {u"P2", u"P1"}}, {u"A", {u"AP1", u"AP2"}}, {u"Point", {}}};
  SelectionTree::PortLister Lister() {
    return [this](const char16_t* name, ZVGStringList& out) {
      for (const std::u16string& port : Ports[name])
        out.Add(port.c_str());
      return static_cast<std::int32_t>(Ports[name].size());
    };
  }
};

std::vector<std::u16string> entries(ZVGWPGSelectionList& list) {
  std::vector<std::u16string> all;
  for (std::int32_t i = 0; i < list.Count; ++i)
    all.push_back(std::u16string(list.Services[i]) + u"|" + (list.Ports[i] ? list.Ports[i] : u"") + u"|" +
                  (list.ProxyNames[i] ? list.ProxyNames[i] : u""));
  return all;
}

class SelectionTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    services_.Add(u"B");
    services_.Add(u"A");
    structures_.Add(u"Point");
  }
  void fill(ZVGWPGSelectionList& selection) {
    tree_.Fill(u"file://calc.wsdl", services_, structures_, document_.Lister(), selection);
  }
  std::int32_t service(std::u16string_view name) { return tree_.Find(tree_.ServicesFolder(), name); }
  std::int32_t port(std::u16string_view service, std::u16string_view name) {
    return tree_.Find(this->service(service), name);
  }
  std::int32_t mark(std::int32_t item) { return SelectionTree::MarkOf(tree_.Item(item).Tag); }
  std::vector<std::u16string> collect(const std::u16string& prefix = u"") {
    ZVGWPGSelectionList list;
    tree_.Collect(list, prefix);
    return entries(list);
  }

  std::int32_t before_ = ZVStubLiveBlocks();
  Document document_;
  ZVGStringList services_, structures_;
  SelectionTree tree_;
};

TEST_F(SelectionTreeTest, StoredSelectionShowsAsMarks) {
  ZVGWPGSelectionList stored;
  stored.AddService(u"A", true);
  stored.Add(u"B", u"P1", u"B_P1", true);
  fill(stored);
  // Sorted by text, ports included by a checked service.
  EXPECT_EQ(tree_.Item(tree_.Item(tree_.ServicesFolder()).Children[0]).Text, u"A");
  EXPECT_EQ(tree_.Item(tree_.Item(service(u"B")).Children[0]).Text, u"P1");
  EXPECT_EQ(tree_.Item(service(u"A")).Tag, 113);
  EXPECT_EQ(tree_.Item(service(u"B")).Tag, 103);
  EXPECT_EQ(tree_.Item(port(u"A", u"AP1")).Tag, 24);
  EXPECT_EQ(tree_.Item(port(u"B", u"P1")).Tag, 14);
  EXPECT_EQ(tree_.Item(port(u"B", u"P2")).Tag, 4);
  EXPECT_EQ(SelectionTree::StateImageOf(tree_.Item(port(u"A", u"AP1")).Tag), 3);
  EXPECT_TRUE(tree_.Expanded(tree_.ServicesFolder()));
  EXPECT_TRUE(tree_.Expanded(service(u"A")));
  EXPECT_TRUE(tree_.Expanded(service(u"B")));
  EXPECT_FALSE(tree_.Expanded(tree_.StructuresFolder()));
  // Nothing changed: the commit gives the same entries back.
  ZVGWPGSelectionList again;
  tree_.Collect(again, u"B_");
  EXPECT_TRUE(SameSelection(&stored, again));
}

TEST_F(SelectionTreeTest, CheckingAndUncheckingAService) {
  ZVGWPGSelectionList none;
  fill(none);
  tree_.Toggle(tree_.ServicesFolder(), false);
  tree_.Toggle(0, false);  // the root is checked too now
  tree_.Toggle(service(u"A"), false);  // unchecks A, its folder and the root
  EXPECT_EQ(mark(service(u"A")), MarkUnchecked);
  EXPECT_EQ(mark(tree_.ServicesFolder()), MarkUnchecked);
  EXPECT_EQ(mark(0), MarkUnchecked);
  EXPECT_EQ(mark(port(u"A", u"AP1")), MarkUnchecked);
  EXPECT_EQ(mark(service(u"B")), MarkChecked);
  EXPECT_TRUE(tree_.ApplyEnabled);
}

TEST_F(SelectionTreeTest, PortsToggleAloneAndIncludedPortsStay) {
  ZVGWPGSelectionList none;
  fill(none);
  tree_.Toggle(port(u"B", u"P1"), false);
  tree_.Toggle(port(u"B", u"P2"), true);
  EXPECT_EQ(mark(service(u"B")), MarkUnchecked);  // never through its ports
  EXPECT_EQ(collect(u"px_"), (std::vector<std::u16string>{u"B|P1|px_P1", u"B|P2|px_P2"}));
  tree_.Toggle(service(u"A"), false);
  tree_.Toggle(port(u"A", u"AP1"), false);  // included: no change
  EXPECT_EQ(mark(port(u"A", u"AP1")), MarkIncluded);
}

TEST_F(SelectionTreeTest, CheckingTheRootSelectsWholeServicesOnly) {
  ZVGWPGSelectionList none;
  fill(none);
  tree_.Toggle(0, false);
  EXPECT_EQ(collect(), (std::vector<std::u16string>{u"A||", u"B||", u"Point||"}));
  EXPECT_EQ(mark(port(u"B", u"P2")), MarkIncluded);
}

// Grey-checked ports of an unchecked service (the context menu's "check all") are not entries.
TEST_F(SelectionTreeTest, ImpliedPortsOfAnUncheckedServiceAreNotCollected) {
  ZVGWPGSelectionList none;
  fill(none);
  tree_.SetPortsImplied(service(u"B"), true);
  EXPECT_TRUE(collect().empty());
}

TEST_F(SelectionTreeTest, ItemImagesFollowKindAndExpansion) {
  struct Case {
    std::int32_t Tag;
    bool Expanded;
    std::int32_t Image;
  } const cases[] = {{200, true, 2}, {100, false, 2}, {1, false, 3},  {1, true, 4},   {12, true, 4},
                     {2, false, 3},  {113, true, 0},  {3, false, 0},  {24, false, 1}, {14, true, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(SelectionTree::ImageOf(c.Tag, c.Expanded), c.Image) << c.Tag << " " << c.Expanded;
}

TEST_F(SelectionTreeTest, ProxyNamesAreCutToForty) {
  const std::u16string forty(40, u'x');
  EXPECT_EQ(SelectionProxyName(u"px_", u"GetQuotePort"), u"px_GetQuotePort");
  EXPECT_EQ(SelectionProxyName(forty + u"yy", u"Port"), forty);
  EXPECT_EQ(SelectionProxyName(u"", u"P"), u"P");
}

TEST_F(SelectionTreeTest, SameSelectionComparesInOrder) {
  ZVGWPGSelectionList a, b;
  EXPECT_TRUE(SameSelection(nullptr, b));
  a.Add(u"S", u"P", u"n", true);
  b.Add(u"S", u"P", u"n", true);
  EXPECT_TRUE(SameSelection(&a, b));
  b.AddService(u"T", true);
  EXPECT_FALSE(SameSelection(&a, b));
  a.AddService(u"U", true);
  EXPECT_FALSE(SameSelection(&a, b));
}

TEST_F(SelectionTreeTest, ExpandingKeepsTheMark) {
  ZVGWPGSelectionList stored;
  stored.AddService(u"A", true);
  fill(stored);
  tree_.OnExpanding(service(u"A"), false);
  EXPECT_EQ(tree_.Item(service(u"A")).Tag, 113);
  tree_.OnExpanding(service(u"A"), true);
  EXPECT_EQ(tree_.Item(service(u"A")).Tag, 213);
  tree_.OnExpanding(0, false);
  EXPECT_EQ(tree_.Item(0).Tag, 100);
}

// The menu is offered where a mark change cleared the expansion digit of a root or service.
TEST_F(SelectionTreeTest, ContextMenuIsOfferedForClearedRootsAndServices) {
  struct Case {
    std::int32_t Tag;
    bool Offered;
  } const cases[] = {{0, true}, {3, true}, {200, false}, {100, false}, {103, false}, {13, false},
                     {10, false}, {1, false}, {2, false}, {4, false}, {14, false}, {24, false}};
  for (const Case& c : cases)
    EXPECT_EQ(SelectionTree::OffersContextMenu(c.Tag), c.Offered) << c.Tag;
  ZVGWPGSelectionList none;
  fill(none);
  for (std::int32_t item = 0; item < tree_.Size(); ++item)
    EXPECT_FALSE(tree_.RunContextCommand(item, ContextCheckAll)) << item;  // nothing cleared yet
  tree_.Toggle(service(u"A"), true);
  tree_.Toggle(service(u"A"), true);  // checked and unchecked again: A is 3, the root 0
  EXPECT_EQ(tree_.Item(service(u"A")).Tag, 3);
  EXPECT_EQ(tree_.Item(0).Tag, 0);
  EXPECT_FALSE(tree_.RunContextCommand(service(u"A"), 3005));
  EXPECT_FALSE(tree_.RunContextCommand(-1, ContextCheckAll));
  EXPECT_FALSE(tree_.RunContextCommand(tree_.Size(), ContextCheckAll));
}

// Check All and Uncheck All set the ports below without touching the item's own mark, so the
// commit does not change; Expand and Collapse set the expansion digit of the item and of its
// children that offer the menu too.
TEST_F(SelectionTreeTest, ContextCommands) {
  ZVGWPGSelectionList stored;
  stored.Add(u"B", u"P1", u"B_P1", true);
  fill(stored);
  tree_.Toggle(service(u"A"), true);
  tree_.Toggle(service(u"A"), true);
  tree_.ApplyEnabled = false;
  ASSERT_TRUE(tree_.RunContextCommand(service(u"A"), ContextCheckAll));
  EXPECT_TRUE(tree_.ApplyEnabled);
  EXPECT_EQ(mark(service(u"A")), MarkUnchecked);
  EXPECT_EQ(mark(port(u"A", u"AP1")), MarkIncluded);
  EXPECT_EQ(mark(port(u"A", u"AP2")), MarkIncluded);
  EXPECT_EQ(collect(u"B_"), (std::vector<std::u16string>{u"B|P1|B_P1"}));
  ASSERT_TRUE(tree_.RunContextCommand(service(u"A"), ContextUncheckAll));
  EXPECT_EQ(mark(port(u"A", u"AP1")), MarkUnchecked);

  // From the root the ports of every service and structure are reached.
  ASSERT_TRUE(tree_.RunContextCommand(0, ContextCheckAll));
  EXPECT_EQ(mark(port(u"B", u"P1")), MarkIncluded);
  EXPECT_TRUE(collect().empty());
  EXPECT_EQ(mark(0), MarkUnchecked);

  tree_.OnExpanding(service(u"A"), false);
  tree_.SetItemCheck(service(u"A"), false);  // tag 3 again, collapsed on screen
  ASSERT_TRUE(tree_.RunContextCommand(service(u"A"), ContextExpandChildren));
  EXPECT_EQ(tree_.Item(service(u"A")).Tag, 203);
  EXPECT_TRUE(tree_.Expanded(service(u"A")));
  EXPECT_FALSE(tree_.RunContextCommand(service(u"A"), ContextCollapseChildren));  // 203 offers no menu
  tree_.SetItemCheck(service(u"A"), false);
  ASSERT_TRUE(tree_.RunContextCommand(service(u"A"), ContextCollapseChildren));
  EXPECT_EQ(tree_.Item(service(u"A")).Tag, 103);
  EXPECT_TRUE(tree_.Expanded(service(u"A")));  // the screen stays as it was
  ASSERT_TRUE(tree_.RunContextCommand(0, ContextExpandChildren));
  EXPECT_EQ(tree_.Item(0).Tag, 200);
  EXPECT_EQ(tree_.Item(tree_.ServicesFolder()).Tag, ItemServices);  // folders offer no menu
}

}  // namespace
