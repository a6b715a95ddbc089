#include "text/StepPartition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace zv {
namespace {

// The last run that starts at or before the position, found the plain way.
size_t ModelRunOf(const std::vector<int32_t>& lengths, int32_t position) {
  size_t run = 0;
  int32_t start = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (start > position)
      break;
    run = i;
    start += lengths[i];
  }
  return run;
}

// Runs as uneven as blocks get after many edits: empty, single lines and full blocks side by
// side, with a long even stretch where the average guess is right.
int32_t UnevenLength(std::mt19937& random) {
  static constexpr int32_t kLengths[] = {0, 1, 1, 2, 50, 99, 100, 100};
  return random() % 3 == 0 ? 50 : kLengths[random() % std::size(kLengths)];
}

void ExpectLookUps(const StepPartition<int32_t>& partition, const std::vector<int32_t>& lengths,
                   std::mt19937& random) {
  ASSERT_EQ(partition.Runs(), lengths.size());
  int32_t total = 0;
  for (int32_t length : lengths)
    total += length;
  ASSERT_EQ(partition.Total(), total);
  std::vector<int32_t> positions = {-1, 0, total - 1, total, total + 7};
  for (int i = 0; i < 200; ++i)
    positions.push_back(static_cast<int32_t>(random() % static_cast<uint32_t>(total + 1)));
  size_t hint = 0;
  for (int32_t position : positions) {
    size_t expected = ModelRunOf(lengths, position);
    // A right hint, a wrong one, one out of range, and the previous answer, as readers pass them.
    for (size_t tried : {expected, hint, expected + 1, lengths.size() + 3, size_t{0}})
      ASSERT_EQ(partition.RunOf(position, tried), expected) << "position " << position << " hint " << tried;
    hint = expected;
  }
}

// Runs grown, shrunk, inserted and removed at random against a vector of lengths, with look-ups
// after each burst of edits (the step then lies anywhere).
TEST(StepPartition, FindsRunsOfUnevenLengthsLikeAPlainModel) {
  StepPartition<int32_t> partition;
  std::vector<int32_t> lengths;
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    lengths.push_back(UnevenLength(random));
    partition.Insert(i, lengths.back());
  }
  ExpectLookUps(partition, lengths, random);
  for (int burst = 0; burst < 60; ++burst) {
    for (int edit = 0; edit < 40; ++edit) {
      size_t run = random() % (lengths.size() + 1);
      // A position looked up just before the edit, at or near the run, is asked for again after.
      int32_t position = partition.Start(std::min(run, lengths.size() - 1)) + static_cast<int32_t>(random() % 3);
      ASSERT_EQ(partition.RunOf(position, 0), ModelRunOf(lengths, position));
      switch (random() % 3) {
        case 0:
          lengths.insert(lengths.begin() + static_cast<std::ptrdiff_t>(run), UnevenLength(random));
          partition.Insert(run, lengths[run]);
          break;
        case 1:
          if (run < lengths.size() && lengths.size() > 1) {
            lengths.erase(lengths.begin() + static_cast<std::ptrdiff_t>(run));
            partition.Erase(run);
          }
          break;
        default:
          if (run < lengths.size()) {
            int32_t length = UnevenLength(random);
            partition.Grow(run, length - lengths[run]);
            lengths[run] = length;
          }
      }
      ASSERT_EQ(partition.RunOf(position, 0), ModelRunOf(lengths, position)) << "after edit " << edit;
    }
    ExpectLookUps(partition, lengths, random);
  }
}

// Evenly filled runs, as a load leaves them: the first guess holds the first and the last
// position of every run, so a look-up reads two starts; counts past 32 bits are found all the same.
TEST(StepPartition, GuessesEvenRunsExactly) {
  for (int32_t length : {1, 50, 51, 100}) {
    for (size_t runs : {size_t{1}, size_t{2}, size_t{7}, size_t{20000}, size_t{40001}}) {
      StepPartition<int32_t> partition;
      partition.InsertEmpty(0, runs);
      partition.Rebuild(0, [length](size_t) { return length; });
      for (size_t run = 0; run < runs; ++run) {
        for (int32_t position : {partition.Start(run), partition.Start(run + 1) - 1}) {
          int32_t start = 0, end = 0;
          ASSERT_EQ(partition.Guess(position, start, end), run) << length << " " << runs << " " << position;
          ASSERT_EQ(start, partition.Start(run));
          ASSERT_EQ(end, partition.Start(run + 1));
        }
      }
    }
  }
  StepPartition<int64_t> wide;
  constexpr int64_t length = int64_t{5} << 30;
  wide.InsertEmpty(0, 1000);
  wide.Rebuild(0, [](size_t) { return length; });
  for (size_t run = 0; run < 1000; ++run)
    for (int64_t position : {wide.Start(run), wide.Start(run + 1) - 1, wide.Start(run) + length / 2})
      ASSERT_EQ(wide.RunOf(position, 0), run) << position;
}

}  // namespace
}  // namespace zv
