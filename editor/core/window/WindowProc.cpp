// DefEditWindowProc: the window procedure of the class "wedit", exported so that a host that
// subclasses an editor window can hand it the messages it does not handle itself.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "EditBuf.h"
#include "MessageTable.h"
#include "Module.h"
#include "WindowProc.h"

namespace zv {

namespace {

const std::vector<MessageEntry>& Dispatch() {
  static const std::vector<MessageEntry> table = [] {
    std::vector<MessageEntry> all;
    for (MessageGroup group : {StandardMessages(), TextMessages(), SelectionMessages(), ViewMessages(),
                               KeyboardMessages(), MouseMessages(),
                               ClipboardMessages()})
      all.insert(all.end(), group.entries, group.entries + group.count);
    std::sort(all.begin(), all.end(), [](const MessageEntry& a, const MessageEntry& b) { return a.message < b.message; });
    return all;
  }();
  return table;
}

MessageHandler Find(UINT message) {
  const auto& table = Dispatch();
  auto it = std::lower_bound(table.begin(), table.end(), message,
                             [](const MessageEntry& e, UINT m) { return e.message < m; });
  return it != table.end() && it->message == message ? it->handler : nullptr;
}

LRESULT Create(HWND window, WPARAM wParam, LPARAM lParam) {
  Module::wheelVertical = Module::wheelHorizontal = 0;
  Module::activatedByMouse = false;
  Module::SetCurrentCursor(EditCursor::IBeam);
  SetCursor(Module::CurrentCursor());
  auto edit = std::make_unique<EditBuf>(window);
  Module::WindowCreated(edit.get());
  SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(edit.release()));
  return DefWindowProcW(window, WM_CREATE, wParam, lParam);
}

LRESULT Destroy(HWND window) {
  EditBuf* edit = EditBuf::From(window);
  SetWindowLongPtrW(window, 0, 0);
  Module::WindowDestroyed(edit);
  delete edit;
  return 0;
}

}  // namespace

}  // namespace zv

namespace {

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace zv;
  if (message == WM_CREATE)
    return Create(window, wParam, lParam);
  EditBuf* edit = EditBuf::From(window);
  if (!edit)
    return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_DESTROY)
    return Destroy(window);
  MessageHandler handler = Find(message);
  if (!handler)
    return DefWindowProcW(window, message, wParam, lParam);
  return handler(*edit, wParam, lParam);
}

}  // namespace

extern "C" LRESULT WINAPI DefEditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return Handle(window, message, wParam, lParam);
  } catch (...) {
    // Nothing crosses the window procedure: an edit that ran out of memory simply did not happen,
    // and a window that could not be made is refused.
    return message == WM_CREATE ? -1 : 0;
  }
}
