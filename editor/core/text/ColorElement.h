// One colouring element of a line: a run of characters drawn in one style.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

#include "text/Growth.h"

namespace zv {

struct ColorElement {
  int32_t style = 0;
  int32_t start = 0;   // column of the first character, as made; in a list read ElementList::Start
  int32_t length = 0;  // characters in the run
  int32_t width = -1;  // pixel width, -1 until the view measures it
  uint32_t state = 0;  // the scanner's state word before the element: a rescan can resume here
};

// A line's elements in column order, and the scanner's state word and flag after the last one
// (the state the next line starts from when the list was made). The list and its elements come
// from one memory resource: an editor window's element pool, or the general heap where no pool is
// given.
//
// An edit moves every element behind it. A very long line has hundreds of thousands of them, so
// the move is not written into each: the elements from a shift point on start a pending number of
// columns later than they hold. The next edit moves the shift point to itself, which writes only
// the elements in between: typing in one place costs the same wherever it is on the line. Columns
// are read through Start and End; what changes the list's length goes through the members below,
// which keep the shift right.
//
// The list also knows whether its elements run from column 0 without a gap (once a walk over it
// found so, each change checks only where it joins the rest), and the summed widths of its leading
// measured elements: the x of a column near the last one asked for then costs the elements between
// them, not the line.
struct ElementList : std::pmr::vector<ColorElement> {
  using Base = std::pmr::vector<ColorElement>;
  using Base::Base;
  uint32_t endState = 0;
  int32_t endFlag = 0;

  int32_t Start(size_t i) const noexcept { return (*this)[i].start + (i >= shiftFrom_ ? shift_ : 0); }
  int32_t End(size_t i) const noexcept { return Start(i) + (*this)[i].length; }

  // Every element from index `from` on starts delta columns later.
  void Shift(size_t from, int32_t delta) noexcept {
    MoveShiftPoint(from);
    shift_ += delta;
    if (delta != 0 && from < size())
      gapless_ = false;
    ForgetWidthsAfter(from);
  }
  // The elements between `from` and `kept` give way to `fresh`; the elements from `kept` on
  // follow them, delta columns later.
  void Splice(size_t from, size_t kept, const ColorElement* fresh, size_t count, int32_t delta) {
    size_t removed = kept - from;
    if (count > removed)
      ReserveMore(*this, count - removed);
    ForgetWidthsAfter(from);
    MoveShiftPoint(kept);
    if (count < removed)
      Base::erase(begin() + static_cast<std::ptrdiff_t>(from + count), begin() + static_cast<std::ptrdiff_t>(kept));
    else if (count > removed)
      Base::insert(begin() + static_cast<std::ptrdiff_t>(kept), count - removed, ColorElement{});
    std::copy(fresh, fresh + count, begin() + static_cast<std::ptrdiff_t>(from));
    shiftFrom_ = static_cast<uint32_t>(from + count);
    shift_ += delta;
    gapless_ = gapless_ && Joins(from, from + count + 1);
  }
  // Keeps the first count elements.
  void resize(size_t count) {
    size_t before = size();
    MoveShiftPoint(std::min(count, before));
    ForgetWidthsAfter(std::min(count, before));
    Base::resize(count);
    shift_ = 0;
    gapless_ = gapless_ && Joins(before, count);
  }
  void clear() noexcept {
    Base::clear();
    shiftFrom_ = 0;
    shift_ = 0;
    gapless_ = true;
    measured_ = 0;
    measuredX_ = 0;
  }
  void assign(std::initializer_list<ColorElement> elements) {
    clear();
    Base::assign(elements);
    gapless_ = Joins(0, size());
  }
  void push_back(const ColorElement& element) {
    Settle();
    Base::push_back(element);
    gapless_ = gapless_ && Joins(size() - 1, size());
  }
  void append(const ColorElement* first, size_t count) {
    Settle();
    Base::insert(end(), first, first + count);
    gapless_ = gapless_ && Joins(size() - count, size());
  }
  // Every element holds its own start.
  void Settle() noexcept {
    MoveShiftPoint(size());
    shift_ = 0;
  }

  // Whether the elements run from column 0 without a gap: unknown (false) until a walk over them
  // says so with SetGapless.
  bool Gapless() const noexcept { return gapless_; }
  void SetGapless(bool gapless) noexcept { gapless_ = gapless; }
  // The leading elements that carry their width, and the sum of those widths.
  size_t Measured() const noexcept { return measured_; }
  int32_t MeasuredX() const noexcept { return measuredX_; }
  // The first count elements carry their widths, which add up to x.
  void SetMeasured(size_t count, int32_t x) noexcept {
    measured_ = count;
    measuredX_ = x;
  }
  // The elements from index `from` on are to be measured again.
  void ForgetWidthsFrom(size_t from) noexcept {
    ForgetWidthsAfter(from);
    for (size_t i = from; i < size(); ++i)
      (*this)[i].width = -1;
  }

private:
  // The summed widths no longer count the elements from index `from` on.
  void ForgetWidthsAfter(size_t from) noexcept {
    for (; measured_ > from; --measured_)
      measuredX_ -= (*this)[measured_ - 1].width;
  }
  // Whether each element from index `first` up to (not including) `last` starts where the one
  // before it ends (the first one at column 0).
  bool Joins(size_t first, size_t last) const noexcept {
    last = std::min(last, size());
    for (size_t i = first; i < last; ++i)
      if (Start(i) != (i == 0 ? 0 : End(i - 1)))
        return false;
    return true;
  }

  // The pending shift applies from index `to` on; the elements in between are written.
  void MoveShiftPoint(size_t to) noexcept {
    if (shift_ != 0) {
      for (size_t i = shiftFrom_; i < to; ++i)
        (*this)[i].start += shift_;
      for (size_t i = to; i < shiftFrom_; ++i)
        (*this)[i].start -= shift_;
    }
    shiftFrom_ = static_cast<uint32_t>(to);
  }

  // 32 bits each: a line holds fewer than 2^30 characters, and the list stays within the pool's
  // 64-byte size class.
  uint32_t shiftFrom_ = 0;
  int32_t shift_ = 0;
  bool gapless_ = false;
  uint32_t measured_ = 0;
  int32_t measuredX_ = 0;
};

// Gives a list back to the resource it came from.
struct ElementListDelete {
  void operator()(ElementList* list) const noexcept {
    std::pmr::memory_resource* resource = list->get_allocator().resource();
    list->~ElementList();
    resource->deallocate(list, sizeof(ElementList), alignof(ElementList));
  }
};

// A line that is not scanned holds no list at all.
using ElementListPtr = std::unique_ptr<ElementList, ElementListDelete>;

// A new empty list in `resource` (the general heap when null).
inline ElementListPtr MakeElementList(std::pmr::memory_resource* resource = nullptr) {
  if (!resource)
    resource = std::pmr::new_delete_resource();
  void* cell = resource->allocate(sizeof(ElementList), alignof(ElementList));
  return ElementListPtr(new (cell) ElementList(resource));
}

}  // namespace zv
