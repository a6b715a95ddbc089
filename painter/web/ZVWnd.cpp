/*
 * Connects windows to their C++ objects through a window property and routes each message to the
 * right object. ZV_WndProc looks the object up, binding a new window on its first usable message,
 * then offers a control's notification to the control's own object before the parent's WindowProc
 * runs. A nesting count delays the end of the object until its outermost handler has returned. The
 * property's atom is shared by all objects and lives from the first to the last of them.
 */
#include "ZVWnd.h"

namespace {

// Process-wide, on the IDE's user-interface thread only.
std::int32_t instances = 0;
ATOM propertyAtom = 0;
ZVWnd* pending = nullptr;

LPCWSTR propertyName() noexcept { return MAKEINTATOM(propertyAtom); }

ZVWnd* objectOf(HWND window) noexcept {
  // Without an atom there is no property name to ask for, so no object is found.
  return propertyAtom ? static_cast<ZVWnd*>(GetPropW(window, propertyName())) : nullptr;
}

// The control that sent a notification to its parent, or none.
HWND notifyingControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM:
      // For a menu item this field holds a menu handle, which the IsWindow test in ZV_WndProcBody
      // turns away.
      return lParam ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
      // These messages carry the control's identifier instead of its handle.
      return wParam ? GetDlgItem(parent, static_cast<int>(wParam)) : nullptr;
    case WM_NOTIFY:
      return lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

ZVWnd::ZVWnd() {
  if (instances++ == 0)
    propertyAtom = GlobalAddAtomW(L"PROP_ZVWND");
}

ZVWnd::~ZVWnd() {
  if (--instances == 0 && propertyAtom) {
    GlobalDeleteAtom(propertyAtom);
    propertyAtom = 0;
  }
  lstrcpyW(tag_, L"DES");
}

LRESULT ZVWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return previousProc_ ? CallWindowProcW(previousProc_, window_, message, wParam, lParam)
                       : DefWindowProcW(window_, message, wParam, lParam);
}

std::int32_t ZVWnd::OnReflectedMessage(UINT, WPARAM, LPARAM, LRESULT*) { return 0; }

std::int32_t ZVWnd::OnAttached() { return 0; }

std::int32_t ZVWnd::OnFinalMessage() {
  // Nothing may touch a member after this.
  if (autoDelete_)
    delete this;
  return 0;
}

void ZVWnd::SetPending(ZVWnd* object) noexcept { pending = object; }

void ZVWnd::bind(HWND window) {
  window_ = window;
  SetPropW(window, propertyName(), this);
}

std::int32_t ZVWnd::Subclass(HWND window) {
  destroyed_ = false;
  nesting_ = 0;
  // Bound before the procedure is swapped, so the first message to reach ZV_WndProc already finds
  // its object.
  bind(window);
  previousProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ZV_WndProc)));
  OnAttached();
  return 0;
}

LRESULT CALLBACK ZV_WndProcBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ZVWnd* object = objectOf(window);
  if (!object) {
    // The pending object is taken by the first message of any kind and the slot is emptied, so the
    // next window cannot take it too. The creation parameter works only from WM_NCCREATE or
    // WM_CREATE on; earlier messages get default handling.
    if (pending) {
      object = pending;
      pending = nullptr;
    } else if ((message == WM_NCCREATE || message == WM_CREATE) && lParam &&
               reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams) {
      object = static_cast<ZVWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    } else {
      return DefWindowProcW(window, message, wParam, lParam);
    }
    object->bind(window);
    object->OnAttached();
  }

  HWND control = notifyingControl(window, message, wParam, lParam);
  // A WM_COMMAND from a menu has lParam 0, hence no control, and goes straight to the parent's
  // object.
  if (control && IsWindow(control)) {
    if (ZVWnd* child = objectOf(control)) {
      LRESULT result = 0;
      if (child->OnReflectedMessage(message, wParam, lParam, &result))
        return result;
    }
  }

  LRESULT answer;
  {
    // Counts the running handler on every path out of it.
    struct Nesting {
      std::int32_t& count;
      explicit Nesting(std::int32_t& c) : count(c) { ++count; }
      ~Nesting() { --count; }
    } nesting(object->nesting_);
    answer = object->WindowProc(message, wParam, lParam);
  }
  if (message == WM_NCDESTROY)
    object->destroyed_ = true;
  // If a handler destroys its own window, WM_NCDESTROY runs nested and leaves the count at 1 or
  // more; the object ends when the outer call brings it to 0.
  if (object->destroyed_ && object->nesting_ == 0) {
    // Has to come first, while the object is sure to exist, so that the window no longer leads to
    // it.
    RemovePropW(window, propertyName());
    object->OnFinalMessage();  // the object may be gone now
  }
  return answer;
}

// No exception leaves a window procedure: Windows would carry it through its own frames.
LRESULT CALLBACK ZV_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return ZV_WndProcBody(window, message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}
