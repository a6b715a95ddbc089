// Objects handed to the IDE live in the host heap: made here, destroyed by their own deleting
// destructor slot (which calls the C++ destructor and, with flag bit 0, ZVMemFree).
#pragma once

#include <new>
#include <utility>

#include "host/hostshared.h"

// A new T in a block of the host heap, or none when the heap answers none. A constructor that
// throws gives the block back before the exception goes on.
template <typename T, typename... Args>
T* HostNew(Args&&... args) {
  void* block = ZVMemAlloc(sizeof(T));
  if (!block)
    return nullptr;
  try {
    return new (block) T(std::forward<Args>(args)...);
  } catch (...) {
    ZVMemFree(block);
    throw;
  }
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

// One reference to an interface object, released when the holder goes: an early return or an
// exception between taking and giving back a reference leaves nothing held.
template <typename Interface>
class HostReference {
public:
  HostReference() noexcept = default;
  explicit HostReference(Interface* object) noexcept : object_(object) {}
  HostReference(const HostReference&) = delete;
  HostReference& operator=(const HostReference&) = delete;
  // Moving hands the one reference on, so a holder can be kept in a container.
  HostReference(HostReference&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  HostReference& operator=(HostReference&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = other.object_;
      other.object_ = nullptr;
    }
    return *this;
  }
  ~HostReference() { reset(); }

  Interface* get() const noexcept { return object_; }
  Interface* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  // The out parameter for an operation that answers a new reference (the old one is released).
  Interface** put() noexcept {
    reset();
    return &object_;
  }
  void reset() noexcept {
    if (object_)
      object_->Release();
    object_ = nullptr;
  }
  // The reference, which the caller now holds.
  Interface* release() noexcept {
    Interface* object = object_;
    object_ = nullptr;
    return object;
  }

private:
  Interface* object_ = nullptr;
};
