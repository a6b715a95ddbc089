// The lines of one block, owned, in an array kept inside the block.
//
// A look-up by line number then reads the block and its line slot from one place instead of
// following a pointer to a separate array first. A block holds at most 101 lines between
// operations (a full block with the tail of a line being split); only the moment of a merge
// holds more, and that spills to the heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "text/C_Line.h"

namespace zv {

class LineArray {
public:
  using Slot = LinePtr;
  static constexpr size_t kInline = 101;

  LineArray() = default;
  LineArray(const LineArray&) = delete;
  LineArray& operator=(const LineArray&) = delete;
  ~LineArray() { clear(); }

  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  Slot* begin() noexcept { return data_; }
  Slot* end() noexcept { return data_ + size_; }
  const Slot* begin() const noexcept { return data_; }
  const Slot* end() const noexcept { return data_ + size_; }
  Slot& operator[](size_t i) noexcept { return data_[i]; }
  const Slot& operator[](size_t i) const noexcept { return data_[i]; }
  // The line in a slot, or null past the end. Blocks seldom spill, so the inline slot is read
  // without waiting for the array pointer.
  C_Line* At(size_t i) const noexcept {
    if (i >= size_)
      return nullptr;
    return __builtin_expect(heap_ == nullptr, 1) ? inline_[i].get() : heap_[i].get();
  }
  Slot& front() noexcept { return data_[0]; }
  Slot& back() noexcept { return data_[size_ - 1]; }
  const Slot& front() const noexcept { return data_[0]; }
  const Slot& back() const noexcept { return data_[size_ - 1]; }

  void push_back(Slot line) { insert(end(), std::move(line)); }

  Slot* insert(Slot* at, Slot line) {
    size_t index = static_cast<size_t>(at - data_);
    Grow(size_ + 1);
    std::move_backward(data_ + index, data_ + size_, data_ + size_ + 1);
    data_[index] = std::move(line);
    ++size_;
    return data_ + index;
  }

  Slot* erase(Slot* at) { return erase(at, at + 1); }

  Slot* erase(Slot* from, Slot* to) {
    Slot* kept = std::move(to, end(), from);
    for (Slot* p = kept; p != end(); ++p)
      p->reset();
    size_t index = static_cast<size_t>(from - data_);
    size_ -= static_cast<size_t>(to - from);
    Shrink();
    return data_ + index;
  }

  void clear() noexcept {
    for (Slot* p = begin(); p != end(); ++p)
      p->reset();
    size_ = 0;
  }

  // Takes the lines of a run of another array (its slots are left empty).
  void assign(Slot* first, Slot* last) {
    clear();
    Grow(static_cast<size_t>(last - first));
    std::move(first, last, data_);
    size_ = static_cast<size_t>(last - first);
  }

private:
  void Grow(size_t wanted) {
    if (wanted <= capacity_)
      return;
    size_t capacity = std::max(wanted, capacity_ * 2);
    auto heap = std::make_unique<Slot[]>(capacity);
    std::move(begin(), end(), heap.get());
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
  }
  // Back into the block once the lines fit again (after the split that ends a merge).
  void Shrink() noexcept {
    if (!heap_ || size_ > kInline)
      return;
    std::move(begin(), end(), inline_);
    data_ = inline_;
    capacity_ = kInline;
    heap_.reset();
  }

  Slot* data_ = inline_;
  size_t size_ = 0;
  size_t capacity_ = kInline;
  std::unique_ptr<Slot[]> heap_;
  Slot inline_[kInline];
};

}  // namespace zv
