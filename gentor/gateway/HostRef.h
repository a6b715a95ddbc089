// One reference to a host object, released when the holder ends: every object a host call hands
// out is given back on every path.
#pragma once

#include <string>

#include "host/ZVIString.h"

template <typename T>
class HostRef {
public:
  HostRef() = default;
  explicit HostRef(T* object) noexcept : object_(object) {}
  ~HostRef() { reset(); }
  HostRef(const HostRef&) = delete;
  HostRef& operator=(const HostRef&) = delete;
  HostRef(HostRef&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  HostRef& operator=(HostRef&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = other.object_;
      other.object_ = nullptr;
    }
    return *this;
  }

  // For an out parameter: the held object is released first.
  T** put() noexcept {
    reset();
    return &object_;
  }
  T* get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  T* release() noexcept {
    T* object = object_;
    object_ = nullptr;
    return object;
  }
  void reset() noexcept {
    if (object_)
      object_->Release();
    object_ = nullptr;
  }

private:
  T* object_ = nullptr;
};

// The text of a host string of the interface kind (slot 3); empty for none.
inline std::u16string HostText(ZVIString* string) {
  const char16_t* text = nullptr;
  if (!string || string->GetValue(&text) < 0 || !text)
    return {};
  return text;
}
