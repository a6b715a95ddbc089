/*
 * Holds window messages back and posts them together when a thread timer fires; Start has to set
 * the timer before Enqueue keeps anything.
 */
#include "DeferredPostQueue.h"

#include <new>

namespace zv {

namespace {

void CALLBACK NotifierCallback(HWND, UINT, UINT_PTR, DWORD) { DeferredPostQueue::Instance().PostAll(); }

}  // namespace

DeferredPostQueue& DeferredPostQueue::Instance() {
  static DeferredPostQueue queue;
  return queue;
}

DeferredPostQueue::~DeferredPostQueue() {
  if (timer_)
    KillTimer(nullptr, timer_);
}

void DeferredPostQueue::Start() {
  // The system chooses the id of a timer without a window, and KillTimer needs that id later. A
  // failed SetTimer leaves 0, so the next Start tries again.
  if (!timer_)
    timer_ = SetTimer(nullptr, 0, 200, NotifierCallback);
}

void DeferredPostQueue::Enqueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!timer_)
    return;
  MSG record{};
  record.hwnd = window;
  record.message = message;
  record.wParam = wParam;
  record.lParam = lParam;
  try {
    records_.push_back(record);
  } catch (const std::bad_alloc&) {
    // A record that cannot be kept is dropped; the next edit queues another.
  }
}

void DeferredPostQueue::PostAll() noexcept {
  while (!records_.empty()) {
    // The record is copied and removed before it is posted, so it goes out once.
    MSG record = records_.back();
    records_.pop_back();
    PostMessageW(record.hwnd, record.message, record.wParam, record.lParam);
  }
}

}  // namespace zv
