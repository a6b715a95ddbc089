// The blocks of a buffer whose counts changed since the buffer last took them, each listed once.
//
// A block keeps its place in the list in one of its fields, so it leaves the list in constant
// time when it is unlinked or destroyed; the list is compacted once it holds more holes than
// blocks.
#pragma once

#include <cstddef>
#include <vector>

#include "text/Fcb.h"

namespace zv {

class ChangeList {
  std::vector<Fcb*> blocks_;
  size_t Fcb::*slot_;
  size_t live_ = 0;

public:
  explicit ChangeList(size_t Fcb::*slot) : slot_(slot) {}

  bool Empty() const noexcept { return live_ == 0; }

  // False when the list could not grow.
  bool Add(Fcb& block) noexcept {
    if (block.*slot_ != Fcb::kUnlisted)
      return true;
    try {
      blocks_.push_back(&block);
    } catch (...) {
      return false;
    }
    block.*slot_ = blocks_.size() - 1;
    ++live_;
    return true;
  }

  void Remove(Fcb& block) noexcept {
    size_t slot = block.*slot_;
    if (slot == Fcb::kUnlisted)
      return;
    blocks_[slot] = nullptr;
    block.*slot_ = Fcb::kUnlisted;
    if (--live_ * 2 + 64 < blocks_.size())
      Compact();
  }

  // Empties the list, handing each block to the function.
  template <typename Take>
  void Drain(Take&& take) noexcept {
    for (Fcb* block : blocks_) {
      if (!block)
        continue;
      block->*slot_ = Fcb::kUnlisted;
      take(*block);
    }
    blocks_.clear();
    live_ = 0;
  }

  void Clear() noexcept {
    Drain([](Fcb&) {});
  }

private:
  void Compact() noexcept {
    size_t kept = 0;
    for (Fcb* block : blocks_) {
      if (!block)
        continue;
      block->*slot_ = kept;
      blocks_[kept++] = block;
    }
    blocks_.resize(kept);
  }
};

}  // namespace zv
