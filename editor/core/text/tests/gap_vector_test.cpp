/*
 * Drives a gap vector and a std::vector through the same inserts, erases and writes, comparing
 * them at intervals by index and by iteration. The generator has a fixed seed, so the edits repeat
 * from run to run. At the end the contents are moved into a second gap vector, which must hold the
 * same values and still work after being cleared.
 */
#include "text/GapVector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace zv {
namespace {

void ExpectSame(const GapVector<int64_t>& gap, const std::vector<int64_t>& model) {
  ASSERT_EQ(gap.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i)
    ASSERT_EQ(gap[i], model[i]) << "at " << i;
  size_t i = 0;
  for (int64_t value : gap)
    ASSERT_EQ(value, model[i++]);
}

// Insertions and removals at random places, near each other and far apart, against a vector.
TEST(GapVector, FollowsAVectorThroughRandomEdits) {
  GapVector<int64_t> gap;
  std::vector<int64_t> model;
  std::mt19937 random(7);
  size_t place = 0;
  for (int step = 0; step < 20000; ++step) {
    // Mostly near the last place, as a caret moves; sometimes anywhere.
    size_t size = model.size();
    // The near step is -2 to +2, so 10 leads to 8 to 12. Subtracting at most place itself keeps
    // the unsigned sum from wrapping below zero.
    place = random() % 8 == 0 || size == 0 ? random() % (size + 1) : std::min(size, place + random() % 5 - std::min<size_t>(place, 2));
    int choice = static_cast<int>(random() % 5);
    if (choice < 3 || size == 0 || place == size) {
      size_t count = choice == 0 ? random() % 40 : 1;
      gap.insert(place, count, step);
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(place), count, step);
    } else {
      size_t count = std::min<size_t>(size - place, choice == 4 ? random() % 30 + 1 : 1);
      gap.erase(place, count);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(place), model.begin() + static_cast<std::ptrdiff_t>(place + count));
    }
    if (step % 97 == 0)
      ExpectSame(gap, model);
    // An erase can leave place equal to the size, hence the modulo.
    if (!model.empty())
      gap[place % model.size()] = model[place % model.size()] = -step;
  }
  ExpectSame(gap, model);
  GapVector<int64_t> moved(std::move(gap));
  ExpectSame(moved, model);
  EXPECT_TRUE(gap.empty());
  moved.clear();
  EXPECT_TRUE(moved.empty());
  moved.push_back(5);
  EXPECT_EQ(moved.back(), 5);
}

}  // namespace
}  // namespace zv
