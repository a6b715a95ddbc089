// A fair peer for the text store's benchmarks: the whole text in one gap buffer of UTF-16 units
// with its line starts in a stepped partition, as flat editors keep it. Written for the
// benchmarks only: a line break is one '\n', and the few edits they need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/StepPartition.h"

namespace zv::bench {

// Keeps the text in one array with a movable gap, and beside it the length of each line, so that
// positions and line numbers convert through the partition alone. Callers' positions ignore the
// gap; At skips it, and edits first move it to their place. Each edit must change the array and
// the line lengths together. Load comes first, since it adds the closing '\n' that the other
// methods count on.
class GapText {
  std::vector<char16_t> units_;
  size_t gapStart_ = 0, gapEnd_ = 0;
  StepPartition<int64_t> lines_;  // each line counts its '\n'

public:
  void Load(std::string_view bytes) {
    // Room for the closing '\n' and a first gap of 4096 units: "ab\ncd" gives runs of 3 and 3, and
    // Length() is 5.
    units_.assign(bytes.size() + 1 + 4096, u'\0');
    size_t n = 0, start = 0;
    lines_.Clear();
    for (char c : bytes) {
      units_[n++] = static_cast<char16_t>(static_cast<unsigned char>(c));
      if (c == '\n') {
        lines_.Insert(lines_.Runs(), static_cast<int64_t>(n - start));
        start = n;
      }
    }
    units_[n++] = u'\n';  // the last line's end, never edited
    lines_.Insert(lines_.Runs(), static_cast<int64_t>(n - start));
    gapStart_ = n;
    gapEnd_ = units_.size();
  }
  int64_t Lines() const { return static_cast<int64_t>(lines_.Runs()); }
  int64_t LineStart(int64_t line) const { return lines_.Start(static_cast<size_t>(line)); }
  int64_t LineOf(int64_t position) const { return static_cast<int64_t>(lines_.RunOf(position, 0)); }
  int64_t Length() const { return lines_.Total() - 1; }
  char16_t At(int64_t position) const {
    auto i = static_cast<size_t>(position);
    return units_[i < gapStart_ ? i : i + (gapEnd_ - gapStart_)];
  }

  void Insert(int64_t position, std::u16string_view text) {
    for (char16_t c : text)
      InsertUnit(position++, c);
  }

  // Needs from <= to <= Length(), so that the closing '\n' stays.
  std::u16string Delete(int64_t from, int64_t to) {
    std::u16string removed;
    size_t first = lines_.RunOf(from, 0), last = lines_.RunOf(to, 0);
    MoveGap(static_cast<size_t>(from));
    removed.assign(units_.begin() + static_cast<std::ptrdiff_t>(gapEnd_), units_.begin() + static_cast<std::ptrdiff_t>(gapEnd_ + static_cast<size_t>(to - from)));
    gapEnd_ += static_cast<size_t>(to - from);
    // What stays of the first line plus what stays of the last, taken before any run goes:
    // deleting 1 to 4 in "ab\ncd" keeps 1 + 2 = 3, for "ad\n".
    int64_t kept = (from - lines_.Start(first)) + (lines_.Start(last) + lines_.Length(last) - to);
    // From the back, so the lower run numbers stay valid.
    for (size_t run = last; run > first; --run)
      lines_.Erase(run);
    lines_.Grow(first, kept - lines_.Length(first));
    return removed;
  }

private:
  void MoveGap(size_t to) {
    if (to < gapStart_) {
      size_t n = gapStart_ - to;
      // Source and target may overlap, so a move to the right copies from the end and the one
      // below from the front.
      std::copy_backward(units_.begin() + static_cast<std::ptrdiff_t>(to), units_.begin() + static_cast<std::ptrdiff_t>(gapStart_), units_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
      gapStart_ -= n;
      gapEnd_ -= n;
    } else if (to > gapStart_) {
      size_t n = to - gapStart_;
      std::copy(units_.begin() + static_cast<std::ptrdiff_t>(gapEnd_), units_.begin() + static_cast<std::ptrdiff_t>(gapEnd_ + n), units_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
      gapStart_ += n;
      gapEnd_ += n;
    }
  }
  void InsertUnit(int64_t position, char16_t c) {
    MoveGap(static_cast<size_t>(position));
    if (gapStart_ == gapEnd_) {
      size_t grow = units_.size() / 8 + 4096;
      // The gap is empty here, so the new units become the whole gap; growing with the text's size
      // keeps reallocations rare.
      units_.insert(units_.begin() + static_cast<std::ptrdiff_t>(gapStart_), grow, u'\0');
      gapEnd_ += grow;
    }
    units_[gapStart_++] = c;
    size_t run = lines_.RunOf(position, 0);
    if (c != u'\n') {
      lines_.Grow(run, 1);
      return;
    }
    int64_t offset = position - lines_.Start(run), length = lines_.Length(run);
    // A break at offset 2 of a 6-unit line makes a new run of 4 and shrinks the old one by 3, to 3
    // with its '\n'.
    lines_.Insert(run + 1, length - offset);
    lines_.Grow(run, offset + 1 - length);
  }
};

}  // namespace zv::bench
