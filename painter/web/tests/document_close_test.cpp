/*
 * Runs the close decision with counting callbacks for asking, saving and activating. A result of 0
 * lets the painter close and 1 keeps it open. An unmodified document is not asked about, Cancel
 * activates the painter, and Yes closes only if the save succeeds.
 */
#include <gtest/gtest.h>

#include "DocumentClose.h"

namespace {

TEST(DocumentClose, TheAnswerDecidesWhetherThePainterStays) {
  struct Case {
    bool modified;
    CloseAnswer answer;
    bool saves;
    std::int32_t refused;
    int asked, saved, activated;
  };
  const Case cases[] = {
      {false, CloseAnswer::Cancel, false, 0, 0, 0, 0},  // nothing to ask
      {true, CloseAnswer::Cancel, true, 1, 1, 0, 1},
      {true, CloseAnswer::No, false, 0, 1, 0, 0},
      {true, CloseAnswer::Yes, true, 0, 1, 1, 0},
      {true, CloseAnswer::Yes, false, 1, 1, 1, 0},  // a failed save keeps the unsaved text open
  };
  for (const Case& c : cases) {
    int asked = 0, saved = 0, activated = 0;
    const std::int32_t refused = DocumentCloseRefusal(
        c.modified, [&] { return ++asked, c.answer; }, [&] { return ++saved, c.saves; }, [&] { ++activated; });
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(activated, c.activated);
  }
}

}  // namespace
