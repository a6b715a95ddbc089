// Heap accounting for the benchmarks: the bytes a parse holds at its peak, counted the same way
// for our parser (every global operator new) and for expat (its memory functions).
#pragma once

#include <cstddef>

namespace heap_peak {

// Starts a measurement: the peak is counted from the bytes in use now.
void Reset();
// The most bytes in use at once since Reset, beyond those in use at Reset.
size_t Peak();

// The memory functions to hand to a C library, counted like operator new.
void* Malloc(size_t size);
void* Realloc(void* block, size_t size);
void Free(void* block);

}  // namespace heap_peak
