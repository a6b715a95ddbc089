#include <gtest/gtest.h>

#include "PainterLife.h"

namespace {

class Counted : public PainterLife {
public:
  explicit Counted(int& ended) : ended_(ended) {}

private:
  ~Counted() override { ++ended_; }
  int& ended_;
};

TEST(PainterLife, TheCreatorsReferenceAloneEndsAnObjectWithoutAWindow) {
  int ended = 0;
  auto* painter = new Counted(ended);
  EXPECT_EQ(painter->AddRef(), 2u);
  EXPECT_EQ(painter->Release(), 1u);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(painter->Release(), 0u);
  EXPECT_EQ(ended, 1);
}

TEST(PainterLife, TheWindowKeepsTheObjectUntilItsFinalMessage) {
  int ended = 0;
  auto* painter = new Counted(ended);
  painter->WindowAttached();
  painter->WindowAttached();  // attached once only
  painter->Release();         // the creator lets go once the window exists
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(painter->HasWindow());
  painter->WindowEnded();
  EXPECT_EQ(ended, 1);
}

TEST(PainterLife, AReferenceHandedOutOutlivesTheWindowAndEndsTheObjectOnce) {
  int ended = 0;
  auto* painter = new Counted(ended);
  painter->WindowAttached();
  painter->Release();
  painter->AddRef();  // a caller holding an interface
  painter->WindowEnded();
  painter->WindowEnded();  // a second final message gives nothing back
  painter->WindowAttached();  // nor does a late attach take a reference again
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(painter->HasWindow());
  EXPECT_EQ(painter->Release(), 0u);
  EXPECT_EQ(ended, 1);
}

TEST(PainterLife, ManyHoldersAcrossAThousandObjects) {
  int ended = 0;
  for (int i = 0; i < 1000; ++i) {
    auto* painter = new Counted(ended);
    painter->WindowAttached();
    for (int k = 0; k < 10; ++k)
      painter->AddRef();
    painter->Release();
    painter->WindowEnded();
    for (int k = 0; k < 10; ++k)
      painter->Release();
  }
  EXPECT_EQ(ended, 1000);
}

}  // namespace
