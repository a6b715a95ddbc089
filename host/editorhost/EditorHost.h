// Stand-in for the IDE's side of the editor: loads editcore.dll by file name from the program's
// own folder, registers the class with wedit_dll_init, and keeps a top-level frame whose children
// are wedit windows, created directly or subclassed (the subclass hands everything it does not
// handle to the exported DefEditWindowProc). Each window's notification callback, and the
// WM_COMMAND/EN_UPDATE the frame receives, are logged in order; tests set the answers of the
// query notifications and pump messages for a fixed time.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace editorhost {

// The log entry for a WM_COMMAND/EN_UPDATE that reached the frame.
constexpr int32_t kEnUpdate = 0x10000 + EN_UPDATE;

struct Event {
  HWND window;
  int32_t code;       // a WEN_ code, or kEnUpdate
  intptr_t argument;  // as passed; records are valid only during the call
};

class EditorHost {
public:
  using Answer = std::function<int32_t(HWND window, int32_t code, intptr_t argument)>;

  EditorHost();
  ~EditorHost();
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  bool Loaded() const noexcept { return editcore_ != nullptr && frame_ != nullptr; }
  HMODULE Editcore() const noexcept { return editcore_; }
  HWND Frame() const noexcept { return frame_; }

  // A wedit child of the frame with the notification callback registered; subclassed windows
  // count the WM_CHAR messages that pass through the subclass.
  HWND CreateEditor(bool subclassed = false, int id = 100, RECT box = {0, 0, 600, 400});
  void DestroyEditor(HWND window);
  int SubclassCharCount(HWND window) const;

  LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(window, message, wParam, lParam);
  }
  // Dispatches every message that arrives within the time (the deferred queue's timer ticks
  // every 200 ms).
  void Pump(DWORD milliseconds) const;
  void PumpPending() const;

  std::vector<Event> events;
  Answer answer;  // answers the notifications; none: 0
  size_t Count(int32_t code) const;
  void ClearEvents() { events.clear(); }

  // The frame fills its client area with its one editor when it is resized.
  void FillFrameWith(HWND editor) { filled_ = editor; }

  template <typename Fn>
  Fn Export(const char* name) const {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(editcore_, name)));
  }

  static std::wstring ProgramFolder();

private:
  struct Binding;
  HMODULE editcore_ = nullptr;
  HWND frame_ = nullptr;
  HWND filled_ = nullptr;
  WNDPROC editProc_ = nullptr;
  std::map<HWND, std::unique_ptr<Binding>> bindings_;

  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static int32_t __stdcall NotifyProc(int32_t code, intptr_t argument, intptr_t user);
};

}  // namespace editorhost
