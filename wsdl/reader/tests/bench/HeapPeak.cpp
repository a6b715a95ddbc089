/*
 * Keeps a running total of heap bytes, fed both by the replaced global operator new and delete and
 * by malloc-style functions for C code. Reset sets the baseline and the peak to the current total,
 * and Peak returns the growth above that baseline.
 */
#include "HeapPeak.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// The benchmarks run on one thread; the counts need no atomics.
size_t live = 0;
size_t base = 0;
size_t peak = 0;

void Count(void* block) {
  if (!block)
    return;
  // Counts the block's usable size, not the size asked for, so that Uncount can subtract the same
  // amount from the pointer alone.
  live += malloc_usable_size(block);
  if (live > peak)
    peak = live;
}

void Uncount(void* block) {
  if (block)
    live -= malloc_usable_size(block);
}

}  // namespace

namespace heap_peak {

void Reset() { base = peak = live; }
size_t Peak() { return peak - base; }

void* Malloc(size_t size) {
  void* block = std::malloc(size);
  Count(block);
  return block;
}

void* Realloc(void* block, size_t size) {
  // Must come before realloc, which may free the old block and with it the size. If realloc fails,
  // the old block is still held and is counted again.
  Uncount(block);
  void* moved = std::realloc(block, size);
  Count(moved ? moved : block);
  return moved;
}

void Free(void* block) {
  Uncount(block);
  std::free(block);
}

}  // namespace heap_peak

void* operator new(size_t size) {
  void* block = heap_peak::Malloc(size ? size : 1);
  if (!block)
    throw std::bad_alloc();
  return block;
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { heap_peak::Free(block); }
void operator delete[](void* block) noexcept { heap_peak::Free(block); }
void operator delete(void* block, size_t) noexcept { heap_peak::Free(block); }
void operator delete[](void* block, size_t) noexcept { heap_peak::Free(block); }
