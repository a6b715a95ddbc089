// The gateway generator's dialogs: an object bound to a dialog window that handles its messages.
// The sheet and its General page derive from it.
#pragma once

#include <windows.h>

class ZVGWZVDialog {
public:
  explicit ZVGWZVDialog(int templateId) noexcept : templateId_(templateId) {}
  virtual ~ZVGWZVDialog() = default;
  ZVGWZVDialog(const ZVGWZVDialog&) = delete;
  ZVGWZVDialog& operator=(const ZVGWZVDialog&) = delete;

  virtual INT_PTR Run() { return 0; }
  virtual INT_PTR HandleMessage(UINT, WPARAM, LPARAM) { return 0; }

  HWND Window() const noexcept { return window_; }
  int TemplateId() const noexcept { return templateId_; }

protected:
  HWND window_ = nullptr;  // set when the dialog procedure first sees WM_INITDIALOG

private:
  int templateId_;
};
