// The life of a painter or a debugger view: it lives by its reference count. Whoever makes it holds
// the first reference; its window holds one more, taken when the window is attached and given back
// in the window's final message. The object ends with the last reference, whether that is the
// window's or one handed out through an interface, and it ends exactly once.
#pragma once

#include <atomic>
#include <cstdint>

class PainterLife {
public:
  PainterLife(const PainterLife&) = delete;
  PainterLife& operator=(const PainterLife&) = delete;

  // Interlocked; Release deletes the object when the count reaches 0 and answers 0.
  std::uint32_t AddRef() noexcept;
  std::uint32_t Release() noexcept;

  // The window's reference: taken once when the window is attached, given back once in its final
  // message. A second call of either changes nothing. WindowEnded may delete the object.
  void WindowAttached() noexcept;
  void WindowEnded() noexcept;
  bool HasWindow() const noexcept { return windowHeld_; }

protected:
  PainterLife() = default;
  virtual ~PainterLife() = default;

private:
  std::atomic<std::uint32_t> count_{1};
  bool windowHeld_ = false;
  bool windowEnded_ = false;
};
