// The starts of consecutive runs (the blocks of a text) in a count (its lines or its characters),
// kept in one array with one pending step and a gap (GapVector) near the last change.
//
// A change of one run's length shifts the start of every run after it. Instead of rewriting them
// all, the shift is kept as a step: the starts after the step point are stored short by the step.
// The next change moves the point only as far as the two changes lie apart, and edits near a
// caret lie close together, so a change costs about the distance from the previous one and a
// look-up (a binary search) stays logarithmic.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text/GapVector.h"

namespace zv {

template <typename T>
class StepPartition {
  GapVector<T> starts_{1, T{0}};  // one entry per run, and the total at the end
  size_t stepAt_ = 0;            // entries after this one are stored short by step_
  T step_ = 0;
  // Runs per unit of the count, for the guess of RunOf: a look-up multiplies instead of divides,
  // in 32.32 fixed point where the count fits 32 bits (an integer product is quicker to reach
  // than a conversion to floating point and back).
  mutable double scale_ = 0;
  mutable uint64_t fixedScale_ = 0;
  mutable T scaledTotal_ = 0;
  mutable size_t scaledRuns_ = 0;

public:
  size_t Runs() const noexcept { return starts_.size() - 1; }
  T Start(size_t run) const noexcept { return run > stepAt_ ? starts_[run] + step_ : starts_[run]; }
  T Total() const noexcept { return Start(Runs()); }
  T Length(size_t run) const noexcept { return Start(run + 1) - Start(run); }

  void Clear() {
    starts_.assign(1, T{0});
    stepAt_ = 0;
    step_ = 0;
  }

  // The run's length changes by delta: every later start moves with it.
  void Grow(size_t run, T delta) {
    if (delta == 0)
      return;
    MoveStep(run);
    step_ += delta;
  }

  // A run of the length at the index; the run that was there follows it.
  void Insert(size_t run, T length) {
    InsertEmpty(run, 1);
    Grow(run, length);
  }

  // Room for count more runs, so that inserting them cannot fail.
  void Reserve(size_t count) { starts_.Reserve(count); }

  // Runs of length 0 at the index, to be given their lengths by Grow or Rebuild.
  void InsertEmpty(size_t run, size_t count) {
    T start = starts_[run];
    starts_.insert(run, count, start);
    // The copies read the same as the original on both sides of the step point.
    if (stepAt_ >= run)
      stepAt_ += count;
  }

  void Erase(size_t run) {
    Grow(run, -Length(run));
    starts_.erase(run + 1);
    if (stepAt_ > run)
      --stepAt_;
    if (stepAt_ >= Runs())
      Settle();
  }

  // Sets the lengths of every run from the index on, as the function gives them.
  template <typename LengthOf>
  void Rebuild(size_t from, LengthOf&& lengthOf) {
    Settle();
    for (size_t run = from; run < Runs(); ++run)
      starts_[run + 1] = starts_[run] + lengthOf(run);
  }

  // The last run that starts at or before the position (runs of length 0 are passed over).
  //
  // The first guess (Guess) is exact for a freshly loaded text and for evenly filled runs, so a
  // random look-up mostly reads two starts. A guess that is a little off is corrected by a short
  // walk; then the hint (the run of the previous look-up, right for reads in order) is tried, and
  // last a binary search on the side of the guess where the position lies.
  size_t RunOf(T position, size_t hint) const noexcept {
    T start, end;
    return RunOf(position, hint, start, end);
  }
  // The same, with the run's start and end, which the search has read already.
  size_t RunOf(T position, size_t hint, T& start, T& end) const noexcept {
    size_t runs = Runs();
    if (runs <= 1) {
      start = 0;
      end = Total();
      return 0;
    }
    size_t low = 0, high = runs;  // Start(low) <= position, and the answer is below high
    if (position >= 0 && position < Total()) {
      size_t run = Guess(position, start, end);
      if (start <= position) {
        // The last run ends at the total, which lies beyond the position.
        for (int step = 0; step < kWalk; ++step) {
          if (position < end)
            return run;
          start = end;
          end = Start(++run + 1);
        }
        low = run;
      } else {
        for (int step = 0; step < kWalk && run > 0; ++step) {
          end = start;
          start = Start(--run);
          if (start <= position)
            return run;
        }
        high = run;
      }
    }
    if (hint >= low && hint < high && Holds(hint, position)) {
      low = hint;
    } else {
      while (high - low > 1) {
        size_t middle = low + (high - low) / 2;
        if (Start(middle) <= position)
          low = middle;
        else
          high = middle;
      }
    }
    start = Start(low);
    end = Start(low + 1);
    return low;
  }
  // The run the position would be in if every run had the average length, with its start and
  // end; the position lies within the total. A look-up multiplies by a kept ratio, not divides.
  size_t Guess(T position, T& start, T& end) const noexcept {
    size_t runs = Runs();
    T total = Total();
    if (total != scaledTotal_ || runs != scaledRuns_) {
      scale_ = static_cast<double>(runs) / static_cast<double>(total);
      // Rounded up, so that the first position of an evenly filled run is guessed in that run.
      if (total > 0 && static_cast<uint64_t>(total) <= UINT32_MAX && runs <= UINT32_MAX)
        fixedScale_ = ((static_cast<uint64_t>(runs) << 32) + static_cast<uint64_t>(total) - 1) / static_cast<uint64_t>(total);
      scaledTotal_ = total;
      scaledRuns_ = runs;
    }
    size_t run;
    if (static_cast<uint64_t>(total) <= UINT32_MAX)
      run = static_cast<size_t>((static_cast<uint64_t>(position) * fixedScale_) >> 32);
    else
      run = static_cast<size_t>(static_cast<double>(position) * scale_);
    run = std::min(run, runs - 1);
    start = Start(run);
    end = Start(run + 1);
    return run;
  }

private:
  static constexpr int kWalk = 4;  // runs passed one by one before the wider searches
  bool Holds(size_t run, T position) const noexcept {
    return run < Runs() && Start(run) <= position && (run + 1 == Runs() || position < Start(run + 1));
  }
  void MoveStep(size_t to) {
    if (step_ != 0) {
      for (size_t run = stepAt_ + 1; run <= to; ++run)
        starts_[run] += step_;
      for (size_t run = to + 1; run <= stepAt_; ++run)
        starts_[run] -= step_;
    }
    stepAt_ = to;
  }
  void Settle() {
    MoveStep(starts_.size() - 1);
    step_ = 0;
  }
};

}  // namespace zv
