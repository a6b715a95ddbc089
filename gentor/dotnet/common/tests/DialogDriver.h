// Answers the modal dialogs and message boxes a page opens, as a user would: a CBT hook on the
// calling thread hands every activated dialog and message box to the test's answer, in order.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class DialogDriver {
public:
  // `answer` gets the activated window and how many activations came before it.
  explicit DialogDriver(std::function<void(HWND, int)> answer) : answer_(std::move(answer)) {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CBT, hookProc, nullptr, GetCurrentThreadId());
  }
  ~DialogDriver() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  int Activations() const { return count_; }

  static std::wstring TextOf(HWND window) {
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
  }
  // The text of a message box: its static control.
  static std::wstring MessageOf(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }
  static void Press(HWND dialog, int button) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  }

private:
  // Dialogs and message boxes only: the painter window that gets the activation back when one
  // ends is no answer's business.
  static bool isDialog(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring(name) == L"#32770";
  }

  static LRESULT CALLBACK hookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current_ && isDialog(reinterpret_cast<HWND>(wParam)))
      current_->answer_(reinterpret_cast<HWND>(wParam), current_->count_++);
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline DialogDriver* current_ = nullptr;
  HHOOK hook_ = nullptr;
  std::function<void(HWND, int)> answer_;
  int count_ = 0;
};
