// Storage for the lines of a text being loaded or inserted: they are placed one after another in
// large chunks instead of each getting an allocation of its own.
//
// A stored line costs its object and its text and nothing more (no allocator header per line),
// and lines read in order lie side by side in memory. A chunk counts the objects that live in it
// and goes back to the heap with the last of them. An object knows its place in its chunk (in
// eighths of bytes), which is how it finds the chunk again when it goes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zv {

class LineStore {
public:
  static constexpr size_t kChunk = (size_t{1} << 16) - 64;  // below the heap's own page mapping
  static constexpr size_t kAlign = 8;

  LineStore() = default;
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;
  ~LineStore();

  // Room for an object of the size, with its place in the chunk (never 0), or null when the
  // object is too large for a chunk or memory ran out: the caller then uses the heap.
  void* Allocate(size_t size, uint16_t& place) noexcept;
  // The object of the size at the address, which had the place in its chunk, is gone. Under
  // the address sanitizer its bytes stay poisoned, so a late use of a stored line is reported
  // as it would be for a line of its own.
  static void Release(void* object, size_t size, uint16_t place) noexcept;

private:
  struct Chunk;
  static void Drop(Chunk* chunk) noexcept;
  Chunk* current_ = nullptr;
  size_t used_ = 0;  // bytes of the current chunk given out, its header included
};

}  // namespace zv
