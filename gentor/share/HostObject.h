// Objects handed to the IDE live in the host heap: made here, destroyed by their own deleting
// destructor slot (which calls the C++ destructor and, with flag bit 0, ZVMemFree).
#pragma once

#include <new>
#include <utility>

#include "host/hostshared.h"

// A new T in a block of the host heap, or none when the heap answers none.
template <typename T, typename... Args>
T* HostNew(Args&&... args) {
  void* block = ZVMemAlloc(sizeof(T));
  return block ? new (block) T(std::forward<Args>(args)...) : nullptr;
}

// Bit 0 of a deleting destructor's flags: free the object's memory.
constexpr unsigned ZV_DELETE_MEMORY = 1;

// The body of a deleting destructor slot: runs T's destructor (which runs its bases') and frees
// the memory when the flags ask for it.
template <typename T>
void DestroyHostObject(T* object, unsigned flags) noexcept {
  object->~T();
  if (flags & ZV_DELETE_MEMORY)
    ZVMemFree(object);
}
