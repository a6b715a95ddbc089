// A generator deliverable's memory comes from the IDE's shared allocator: the global allocation
// operators forward to it, so the standard containers use it too.
#include <new>

#include "host/hostshared.h"

namespace {

void* allocate(std::size_t bytes) {
  if (void* block = ZVMemAlloc(static_cast<std::uint32_t>(bytes)))
    return block;
  throw std::bad_alloc();
}

void* allocate(std::size_t bytes, const std::nothrow_t&) noexcept { return ZVMemAlloc(static_cast<std::uint32_t>(bytes)); }

}  // namespace

void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t& tag) noexcept { return allocate(bytes, tag); }
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept { return allocate(bytes, tag); }
void operator delete(void* block) noexcept { ZVMemFree(block); }
void operator delete[](void* block) noexcept { ZVMemFree(block); }
void operator delete(void* block, std::size_t) noexcept { ZVMemFree(block); }
void operator delete[](void* block, std::size_t) noexcept { ZVMemFree(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { ZVMemFree(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { ZVMemFree(block); }
