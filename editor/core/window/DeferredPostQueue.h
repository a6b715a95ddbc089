// Messages that editor windows post to themselves later: coalesced notifications and the
// continuation of background recolouring. One queue per process, drained by a 200 ms thread
// timer on the UI thread; the record queued last is posted first.
#pragma once

#include <windows.h>

#include <vector>

namespace zv {

class DeferredPostQueue {
  std::vector<MSG> records_;
  UINT_PTR timer_ = 0;

public:
  DeferredPostQueue() = default;
  DeferredPostQueue(const DeferredPostQueue&) = delete;
  DeferredPostQueue& operator=(const DeferredPostQueue&) = delete;
  ~DeferredPostQueue();

  bool Running() const noexcept { return timer_ != 0; }
  void Start();
  // Dropped while no timer runs (before the first wedit_dll_init).
  void Enqueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PostAll() noexcept;

  static DeferredPostQueue& Instance();
};

}  // namespace zv
