// The sheet's record of shown pages, driven as the sheet window is: every answer is applied to a
// list of tabs, which must then hold exactly the shown pages in array order.
#include <gtest/gtest.h>

#include <vector>

#include "SheetPageSlots.h"

namespace {

struct Step {
  bool show;
  long long index;
};

struct Case {
  const char* name;
  std::vector<bool> present;
  std::vector<Step> steps;
  std::vector<int> tabs;  // the page indexes on show afterwards, in tab order
};

// A desktop sheet's publishing switch: hide 8 to 11 as a non-smart-client sheet opens, then
// show them in order, hiding the Notify page (10) after each show while it may not appear.
std::vector<Step> openThenSwitchOn(bool notify) {
  std::vector<Step> steps;
  for (int index : {8, 9, 10, 11})
    steps.push_back({false, index});
  for (int index : {8, 9, 10, 11}) {
    steps.push_back({true, index});
    if (!notify)
      steps.push_back({false, 10});
  }
  return steps;
}

const std::vector<bool> kTwelve(12, true);

const Case kCases[] = {
    {"all shown at first", kTwelve, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"non-smart-client sheet", kTwelve, {{false, 8}, {false, 9}, {false, 10}, {false, 11}}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"switch on without notifier", kTwelve, openThenSwitchOn(false), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
    {"switch on with notifier", kTwelve, openThenSwitchOn(true), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"middle page back in place", kTwelve, {{false, 3}, {false, 5}, {true, 3}}, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}},
    {"first and last", {true, true, true}, {{false, 0}, {false, 2}, {true, 2}}, {1, 2}},
    {"repeats change nothing", {true, true, true}, {{false, 1}, {false, 1}, {true, 0}, {true, 2}}, {0, 2}},
    {"absent page never shows", {true, false, true}, {{true, 1}, {false, 1}, {false, 2}, {true, 2}}, {0, 2}},
    {"out of range ignored", {true, true}, {{false, -1}, {false, 2}, {true, 99}, {false, 1LL << 40}}, {0, 1}},
    {"no pages", {}, {{true, 0}, {false, 0}}, {}},
};

TEST(SheetPageSlots, TabsHoldTheShownPagesInArrayOrder) {
  for (const Case& c : kCases) {
    SheetPageSlots slots(c.present);
    std::vector<int> tabs;
    for (size_t i = 0; i < c.present.size(); ++i)
      if (c.present[i])
        tabs.push_back(static_cast<int>(i));
    for (const Step& step : c.steps) {
      const bool was = slots.Shown(step.index);
      if (step.show) {
        if (std::optional<int> at = slots.Show(step.index)) {
          ASSERT_LE(*at, static_cast<int>(tabs.size())) << c.name;
          tabs.insert(tabs.begin() + *at, static_cast<int>(step.index));
        } else {
          EXPECT_EQ(was, slots.Shown(step.index)) << c.name;
        }
      } else if (std::optional<int> at = slots.Hide(step.index)) {
        ASSERT_LT(*at, static_cast<int>(tabs.size())) << c.name;
        EXPECT_EQ(step.index, tabs[static_cast<size_t>(*at)]) << c.name;
        tabs.erase(tabs.begin() + *at);
      }
    }
    EXPECT_EQ(c.tabs, tabs) << c.name;
    EXPECT_EQ(static_cast<int>(c.tabs.size()), slots.ShownCount()) << c.name;
    for (int index : c.tabs)
      EXPECT_TRUE(slots.Shown(index)) << c.name;
  }
}

}  // namespace
