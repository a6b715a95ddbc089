// Answers aspxtarget's redeploy question (dialog 276) as a user would, driven by the dialog's
// own activation (a CBT hook on the calling thread): it reads the change text, ticks "Do not
// ask me again" when asked to, and presses the chosen button.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class RedeployDialogDriver {
public:
  RedeployDialogDriver(int button, bool doNotAsk) : button_(button), doNotAsk_(doNotAsk) {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CBT, hookProc, nullptr, GetCurrentThreadId());
  }
  ~RedeployDialogDriver() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  RedeployDialogDriver(const RedeployDialogDriver&) = delete;
  RedeployDialogDriver& operator=(const RedeployDialogDriver&) = delete;

  struct Shown {
    std::wstring Caption;
    std::wstring Question;
    std::wstring Changes;
  };
  const std::vector<Shown>& Dialogs() const { return shown_; }

private:
  static LRESULT CALLBACK hookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current_)
      current_->answer(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static std::wstring textOf(HWND window) {
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
  }

  void answer(HWND dialog) {
    HWND question = GetDlgItem(dialog, 1180);
    if (!question)
      return;
    shown_.push_back({textOf(dialog), textOf(question), textOf(GetDlgItem(dialog, 1182))});
    if (doNotAsk_)
      PostMessageW(GetDlgItem(dialog, 1181), BM_SETCHECK, BST_CHECKED, 0);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button_)));
  }

  static inline RedeployDialogDriver* current_ = nullptr;
  HHOOK hook_ = nullptr;
  int button_;
  bool doNotAsk_;
  std::vector<Shown> shown_;
};
