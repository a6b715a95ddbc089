/*
 * Counts references from 1 and deletes the object at 0, with two flags that let the window take
 * and return its reference only once.
 */
#include "PainterLife.h"

std::uint32_t PainterLife::AddRef() noexcept { return count_.fetch_add(1) + 1; }

std::uint32_t PainterLife::Release() noexcept {
  const std::uint32_t left = count_.fetch_sub(1) - 1;
  if (left == 0)
    delete this;
  return left;
}

void PainterLife::WindowAttached() noexcept {
  if (windowHeld_ || windowEnded_)
    return;
  windowHeld_ = true;
  AddRef();
}

void PainterLife::WindowEnded() noexcept {
  if (!windowHeld_)
    return;
  // Both flags change before Release, which may delete this object.
  windowHeld_ = false;
  windowEnded_ = true;
  Release();
}
