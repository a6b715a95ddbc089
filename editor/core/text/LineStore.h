// Storage for the arrays of a text being loaded or inserted: they are placed one after another in
// large chunks instead of each getting an allocation of its own.
//
// A stored array costs its units and one more (its place in the chunk) and nothing else: no
// allocator header and no Extras. A chunk counts the arrays that live in it and goes back to the
// heap with the last of them; an array finds its chunk again through its place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zv {

class LineStore {
public:
  static constexpr size_t kChunk = (size_t{1} << 16) - 64;  // below the heap's own page mapping

  LineStore() = default;
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;
  ~LineStore();

  // Room for the units, or null when they are too many for a chunk or memory ran out: the caller
  // then uses the heap.
  char16_t* Allocate(size_t units) noexcept;
  // The array of that many units at the address is gone. Under the address sanitizer its units
  // stay poisoned, so a late use is reported as it would be for an array of its own.
  static void Release(char16_t* array, size_t units) noexcept;

private:
  struct Chunk;
  static void Drop(Chunk* chunk) noexcept;
  Chunk* current_ = nullptr;
  size_t used_ = 0;  // bytes of the current chunk given out, its header included
};

}  // namespace zv
