// The window base of htmlstudio: binds one object to one window and hands it every message of
// that window through the exported window procedure ZV_WndProc.
//
// A window made with ZV_WndProc finds its object in the pending slot (set just before the
// creation call) or in the creation parameter; an existing window is taken over with Subclass.
// A notification that a child control sends to its parent first goes to the control's own
// object (OnReflectedMessage); handled there, the parent never sees it. After the window's last
// message (WM_NCDESTROY) and once no handler of the object is still running, OnFinalMessage
// ends the object: a window destroyed from inside one of its own handlers keeps its object until
// the outermost handler has returned.
#pragma once

#include <windows.h>

#include <cstdint>

class ZVWnd {
public:
  ZVWnd();
  virtual ~ZVWnd();
  ZVWnd(const ZVWnd&) = delete;
  ZVWnd& operator=(const ZVWnd&) = delete;

  // Default handling: the replaced procedure of a subclassed window, else DefWindowProcW.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A child control's notification to its parent; non-zero when handled (*result answers it).
  virtual std::int32_t OnReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual std::int32_t OnAttached();
  // After the last message: deletes the object when autoDelete is set.
  virtual std::int32_t OnFinalMessage();

  // Takes over an existing window; 0.
  std::int32_t Subclass(HWND window);

  HWND Window() const noexcept { return window_; }

  // The object the next window made with ZV_WndProc is bound to.
  static void SetPending(ZVWnd* object) noexcept;

protected:
  bool autoDelete_ = true;

private:
  friend LRESULT CALLBACK ZV_WndProcBody(HWND, UINT, WPARAM, LPARAM);
  void bind(HWND window);

  wchar_t tag_[4] = {L'W', L'N', L'D', 0};  // "DES" once destroyed; for reading memory, nothing reads it
  HWND window_ = nullptr;
  WNDPROC previousProc_ = nullptr;
  bool destroyed_ = false;
  std::int32_t nesting_ = 0;
};

extern "C" LRESULT CALLBACK ZV_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
