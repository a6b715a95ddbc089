#include <gtest/gtest.h>

#include "text/Buffer.h"

TEST(TextStore, NewBufferHoldsOneEmptyLine) {
  zv::Buffer buffer;
  EXPECT_TRUE(buffer.IsEmptyText());
}
