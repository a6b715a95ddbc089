#include <gtest/gtest.h>

#include <map>

#include "DisabledWindows.h"

namespace {

// Windows by handle: enabled or not; a handle missing from the map is gone.
struct Desk {
  std::map<DisabledWindows::Window, bool> enabled;
  int enables = 0;
  DisabledWindows::Calls calls() {
    return {[this](auto w) { return enabled.count(w) > 0; }, [this](auto w) { return enabled.at(w); },
            [this](auto w, bool on) { enabled.at(w) = on, ++enables; }};
  }
};

TEST(DisabledWindows, RestoresExactlyWhatItDisabledOnce) {
  Desk desk;
  desk.enabled = {{1, true}, {2, false}, {3, true}, {4, true}};
  DisabledWindows windows(desk.calls());
  windows.Disable({1, 2, 3, 4, 1, 99});
  EXPECT_EQ(desk.enabled, (std::map<DisabledWindows::Window, bool>{{1, false}, {2, false}, {3, false}, {4, false}}));
  EXPECT_EQ(desk.enables, 3);  // the already disabled one and the missing one are not touched

  desk.enabled.erase(4);  // closed while the painter was open
  EXPECT_TRUE(windows.Restore());
  EXPECT_EQ(desk.enabled, (std::map<DisabledWindows::Window, bool>{{1, true}, {2, false}, {3, true}}));
  EXPECT_EQ(desk.enables, 5);

  desk.enabled.at(3) = false;  // disabled by someone else afterwards
  EXPECT_FALSE(windows.Restore());
  EXPECT_FALSE(desk.enabled.at(3));
  EXPECT_FALSE(windows.Holding());
}

TEST(DisabledWindows, ManyWindows) {
  Desk desk;
  std::vector<DisabledWindows::Window> all;
  for (DisabledWindows::Window w = 1; w <= 10000; ++w) {
    desk.enabled[w] = w % 3 != 0;
    all.push_back(w);
  }
  DisabledWindows windows(desk.calls());
  windows.Disable(all);
  windows.Restore();
  for (DisabledWindows::Window w = 1; w <= 10000; ++w)
    EXPECT_EQ(desk.enabled.at(w), w % 3 != 0) << w;
}

}  // namespace
