#include "ElementPool.h"

#include <new>

namespace zv {

ElementPool::~ElementPool() {
  for (std::byte* block : blocks_)
    upstream_->deallocate(block, kBlockBytes, alignof(std::max_align_t));
}

size_t ElementPool::ClassOf(size_t bytes, size_t alignment) noexcept {
  if (bytes > (size_t{1} << kLargestShift) || alignment > alignof(std::max_align_t))
    return kClasses;
  size_t sizeClass = 0;
  while ((size_t{1} << (sizeClass + kSmallestShift)) < bytes)
    ++sizeClass;
  return sizeClass;
}

void* ElementPool::do_allocate(size_t bytes, size_t alignment) {
  size_t sizeClass = ClassOf(bytes, alignment);
  if (sizeClass == kClasses)
    return upstream_->allocate(bytes, alignment);
  if (FreeCell* cell = free_[sizeClass]) {
    free_[sizeClass] = cell->next;
    return cell;
  }
  size_t size = size_t{1} << (sizeClass + kSmallestShift);
  if (left_ < size) {
    // What is left of the old block is kept on the free lists, largest cells first.
    for (size_t c = kClasses; c-- > 0;) {
      size_t cellSize = size_t{1} << (c + kSmallestShift);
      while (left_ >= cellSize) {
        free_[c] = new (cut_) FreeCell{free_[c]};
        cut_ += cellSize;
        left_ -= cellSize;
      }
    }
    blocks_.reserve(blocks_.size() + 1);
    cut_ = static_cast<std::byte*>(upstream_->allocate(kBlockBytes, alignof(std::max_align_t)));
    blocks_.push_back(cut_);
    left_ = kBlockBytes;
  }
  void* cell = cut_;
  cut_ += size;
  left_ -= size;
  return cell;
}

void ElementPool::do_deallocate(void* p, size_t bytes, size_t alignment) {
  size_t sizeClass = ClassOf(bytes, alignment);
  if (sizeClass == kClasses) {
    upstream_->deallocate(p, bytes, alignment);
    return;
  }
  free_[sizeClass] = new (p) FreeCell{free_[sizeClass]};
}

}  // namespace zv
