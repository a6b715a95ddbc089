/*
 * Drives wedit windows from a dynamically loaded editcore.dll and logs what they report. The
 * constructor loads the library, initialises it and creates the frame; CreateEditor then adds
 * child windows, each with a Binding whose address travels through the notification callback. The
 * static window procedures have no such pointer and reach the host through current, so one host at
 * a time can work. Notifications and EN_UPDATE commands end up in the same events list, in order
 * of arrival. Destruction runs in reverse, with windows gone before the library is unloaded.
 */
#include "EditorHost.h"

#include <algorithm>

namespace editorhost {

namespace {

constexpr wchar_t kFrameClass[] = L"EditorHostFrame";
constexpr UINT kSetNotify = 0x0400 + 177;  // WEM_SETNOTIFY

using InitFn = LONG(WINAPI*)(HINSTANCE);
using DoneFn = void(WINAPI*)(LONG);

EditorHost* current = nullptr;  // the frame's owner (one host per process)

}  // namespace

// The callback holds this object's raw address, so it lives on the heap and must outlast its
// window's last notification.
struct EditorHost::Binding {
  EditorHost* host;
  HWND window;
  int chars = 0;
};

std::wstring EditorHost::ProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

EditorHost::EditorHost() {
  // Set before the frame exists, because CreateWindowExW already sends messages to FrameProc,
  // which looks at current.
  current = this;
  editcore_ = LoadLibraryW((ProgramFolder() + L"editcore.dll").c_str());
  if (!editcore_)
    return;
  auto init = Export<InitFn>("wedit_dll_init");
  editProc_ = Export<WNDPROC>("DefEditWindowProc");
  // Returning here leaves frame_ null, so Loaded() answers false although the library is loaded.
  if (!init || !editProc_)
    return;
  init(GetModuleHandleW(nullptr));
  WNDCLASSW cls{};
  cls.lpfnWndProc = FrameProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.lpszClassName = kFrameClass;
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&cls);
  frame_ = CreateWindowExW(0, kFrameClass, L"Editor host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 660, 480,
                           nullptr, nullptr, cls.hInstance, nullptr);
  if (frame_) {
    ShowWindow(frame_, SW_SHOW);
    UpdateWindow(frame_);
  }
}

EditorHost::~EditorHost() {
  // Destroying the frame also destroys its child editors, whose last notifications may still use
  // their bindings. Only then are the bindings dropped, the remaining messages dispatched and the
  // library shut down and freed, since window code must not run after the unload.
  if (frame_)
    DestroyWindow(frame_);
  bindings_.clear();
  PumpPending();
  if (editcore_) {
    if (auto done = Export<DoneFn>("wedit_dll_done"))
      done(0);
    FreeLibrary(editcore_);
  }
  current = nullptr;
}

HWND EditorHost::CreateEditor(bool subclassed, int id, RECT box) {
  HWND window = CreateWindowExW(0, L"wedit", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, box.left, box.top,
                                box.right - box.left, box.bottom - box.top, frame_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!window)
    return nullptr;
  auto binding = std::make_unique<Binding>(Binding{this, window});
  struct {
    void* callback;
    intptr_t user;
  } registration{reinterpret_cast<void*>(NotifyProc), reinterpret_cast<intptr_t>(binding.get())};
  // SendMessageW returns after the message is handled, so the local registration exists throughout
  // the call.
  SendMessageW(window, kSetNotify, 0, reinterpret_cast<LPARAM>(&registration));
  if (subclassed)
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
  // Moving the unique_ptr leaves the Binding at the same address, so the pointer already
  // registered stays valid.
  bindings_[window] = std::move(binding);
  return window;
}

void EditorHost::DestroyEditor(HWND window) {
  // The window goes first, since notifications sent during its destruction still dereference the
  // binding.
  DestroyWindow(window);
  bindings_.erase(window);
}

int EditorHost::SubclassCharCount(HWND window) const {
  auto it = bindings_.find(window);
  return it == bindings_.end() ? 0 : it->second->chars;
}

void EditorHost::Pump(DWORD milliseconds) const {
  DWORD start = GetTickCount();
  for (;;) {
    PumpPending();
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    // The wait below gets only the time left, and a pass always dispatches first, so Pump(0) still
    // empties the queue once.
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= milliseconds)
      break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
  }
}

void EditorHost::PumpPending() const {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

size_t EditorHost::Count(int32_t code) const {
  return static_cast<size_t>(std::count_if(events.begin(), events.end(), [code](const Event& e) { return e.code == code; }));
}

int32_t __stdcall EditorHost::NotifyProc(int32_t code, intptr_t argument, intptr_t user) {
  auto* binding = reinterpret_cast<Binding*>(user);
  EditorHost* host = binding->host;
  // Logged before answer runs, so a handler that inspects events already finds its own
  // notification there.
  host->events.push_back({binding->window, code, argument});
  return host->answer ? host->answer(binding->window, code, argument) : 0;
}

LRESULT CALLBACK EditorHost::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (current) {
    auto it = current->bindings_.find(window);
    // Counts and then forwards: the character still reaches the editor's own procedure.
    if (message == WM_CHAR && it != current->bindings_.end())
      ++it->second->chars;
    return CallWindowProcW(current->editProc_, window, message, wParam, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK EditorHost::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE && current)
    current->events.push_back({reinterpret_cast<HWND>(lParam), kEnUpdate, 0});
  if (message == WM_SIZE && current && current->filled_)
    MoveWindow(current->filled_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  // The frame passes the focus on to the editor filling it, so activating the frame lets typing
  // reach the editor.
  if (message == WM_SETFOCUS && current && current->filled_) {
    SetFocus(current->filled_);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace editorhost
