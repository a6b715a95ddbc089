/*
 * Serves small requests from free lists, one per size class, and cuts new cells off large upstream
 * blocks when a list is empty. Release recomputes the class from the byte count, so cells carry no
 * header. Blocks go back upstream only in the destructor, so no cell may outlive the pool.
 */
#include "ElementPool.h"

#include <new>

#include "text/Growth.h"

namespace zv {

ElementPool::~ElementPool() {
  for (std::byte* block : blocks_)
    upstream_->deallocate(block, kBlockBytes, alignof(std::max_align_t));
}

size_t ElementPool::SizeOf(size_t sizeClass) noexcept {
  if (sizeClass < 8)
    return 16 * (sizeClass + 1);
  size_t doubling = (sizeClass - 8) / 4, step = (sizeClass - 8) % 4 + 1;
  size_t base = size_t{128} << doubling;
  return base + step * (base / 4);
}

size_t ElementPool::ClassOf(size_t bytes, size_t alignment) noexcept {
  if (bytes > kLargest || alignment > alignof(std::max_align_t))
    return kClasses;
  if (bytes <= 128)
    return bytes == 0 ? 0 : (bytes - 1) / 16;
  size_t doubling = 0;
  while ((size_t{256} << doubling) < bytes)
    ++doubling;
  // For 200 bytes, base is 128 and the class 8 + 71 / 32 = 10, whose cells hold 224. The - 1 keeps
  // an exact 256 in class 11.
  size_t base = size_t{128} << doubling;
  return 8 + 4 * doubling + (bytes - base - 1) / (base / 4);
}

void* ElementPool::do_allocate(size_t bytes, size_t alignment) {
  size_t sizeClass = ClassOf(bytes, alignment);
  if (sizeClass == kClasses)
    return upstream_->allocate(bytes, alignment);
  if (FreeCell* cell = free_[sizeClass]) {
    free_[sizeClass] = cell->next;
    return cell;
  }
  size_t size = SizeOf(sizeClass);
  if (left_ < size) {
    // What is left of the old block is kept on the free lists, largest cells first.
    for (size_t c = kClasses; c-- > 0;) {
      size_t cellSize = SizeOf(c);
      while (left_ >= cellSize) {
        free_[c] = new (cut_) FreeCell{free_[c]};
        cut_ += cellSize;
        left_ -= cellSize;
      }
    }
    // Room for the pointer comes first, so push_back cannot throw and leak the new block.
    ReserveMore(blocks_, 1);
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
  // The link overwrites the cell's first bytes; a size other than the allocated one would pick the
  // wrong list.
  free_[sizeClass] = new (p) FreeCell{free_[sizeClass]};
}

}  // namespace zv
