// The memory of one editor window's colour elements. Every line of the window is cut into
// elements when it is first shown and after each edit, so element lists are made, grown and
// dropped all the time; they come from this pool rather than the general heap.
//
// Requests are rounded up to a size class from 16 bytes to 16 KB (steps of 16 bytes up to 128,
// then four steps to each doubling, so at most a fifth of a cell is wasted) and cut from blocks
// of 64 KB; what is given back goes onto the free list of its size and is handed out again first.
// The blocks go back to the heap only when the pool goes, with its window. Larger requests (the
// lists of lines of thousands of elements) come from the heap directly and go back when dropped.
//
// Lines take the arrays of their text with their colouring from here too when they are first
// coloured (see C_Line::SetElements).
#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

#include "text/ColorElement.h"

namespace zv {

class ElementPool final : public std::pmr::memory_resource {
public:
  // The blocks come from `upstream` (the general heap unless a test counts them).
  explicit ElementPool(std::pmr::memory_resource* upstream = std::pmr::get_default_resource()) : upstream_(upstream) {}
  ElementPool(const ElementPool&) = delete;
  ElementPool& operator=(const ElementPool&) = delete;
  ~ElementPool() override;

  ElementListPtr MakeList() { return MakeElementList(this); }

private:
  static constexpr size_t kLargest = 16 * 1024;
  static constexpr size_t kBlockBytes = 64 * 1024;
  struct FreeCell {
    FreeCell* next;
  };

  void* do_allocate(size_t bytes, size_t alignment) override;
  void do_deallocate(void* p, size_t bytes, size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
  // The size class of a request, or kClasses for one that goes to the heap.
  static size_t ClassOf(size_t bytes, size_t alignment) noexcept;
  static size_t SizeOf(size_t sizeClass) noexcept;

  // 8 classes to 128 bytes, then 4 to each doubling up to 16 KB.
  static constexpr size_t kClasses = 8 + 4 * 7;
  std::pmr::memory_resource* upstream_;
  std::array<FreeCell*, kClasses> free_{};
  std::vector<std::byte*> blocks_;
  std::byte* cut_ = nullptr;  // the free part of the newest block
  size_t left_ = 0;
};

// Holds a window's pool as the first base of its editor object, so that the pool is made before
// the text whose lines take their elements from it and goes after it.
struct ElementPoolHolder {
  ElementPool elementPool;
};

}  // namespace zv
