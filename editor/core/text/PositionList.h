// The registry of the cursors (or Locations) whose line is in one block.
//
// Most blocks hold no position or a few, and every edit registers a work cursor for a moment:
// the first few entries live inside the block, so registering touches no other memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "text/Growth.h"

namespace zv {

template <class T>
class PositionList {
public:
  static constexpr size_t kInline = 4;

  PositionList() = default;
  PositionList(const PositionList&) = delete;
  PositionList& operator=(const PositionList&) = delete;

  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  T* const* begin() const noexcept { return Data(); }
  T* const* end() const noexcept { return Data() + size_; }

  void push_back(T* position) {
    if (size_ < kInline) {
      inline_[size_++] = position;
      return;
    }
    if (size_ == kInline)
      spill_.assign(inline_, inline_ + kInline);
    spill_.push_back(position);
    ++size_;
  }

  // Room for count more entries, so that pushing them cannot fail.
  void Reserve(size_t count) {
    if (size_ + count > kInline)
      ReserveMore(spill_, size_ + count - spill_.size());
  }

  // Order does not matter: the last entry takes the removed one's place.
  void Remove(T* position) noexcept {
    T** data = Data();
    T** found = std::find(data, data + size_, position);
    if (found == data + size_)
      return;
    *found = data[size_ - 1];
    --size_;
    if (size_ >= kInline)
      spill_.pop_back();
    if (size_ == kInline) {
      std::copy(spill_.begin(), spill_.end(), inline_);
      spill_.clear();
    }
  }

  // A copy to walk over while the walk moves entries to other blocks.
  std::vector<T*> Snapshot() const { return std::vector<T*>(begin(), end()); }

private:
  T** Data() noexcept { return size_ > kInline ? spill_.data() : inline_; }
  T* const* Data() const noexcept { return size_ > kInline ? spill_.data() : inline_; }

  size_t size_ = 0;
  T* inline_[kInline] = {};
  std::vector<T*> spill_;
};

}  // namespace zv
