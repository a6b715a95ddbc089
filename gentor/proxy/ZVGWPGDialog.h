// ZVGWPGDialog: binds an object to a dialog window (a modal dialog or a property page) and hands
// each message to a virtual operation. The wizard's pages and its selection dialog derive from it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class ZVGWPGPageSet;

class ZVGWPGDialog {
public:
  ZVGWPGDialog() = default;
  virtual ~ZVGWPGDialog() = default;
  ZVGWPGDialog(const ZVGWPGDialog&) = delete;
  ZVGWPGDialog& operator=(const ZVGWPGDialog&) = delete;

  // Runs the dialog modally over the active window; the dialog's result.
  virtual INT_PTR DoModal();
  virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual INT_PTR OnInitDialog() { return 0; }
  virtual INT_PTR OnNotify(const NMHDR* header);
  virtual INT_PTR OnCommand(UINT code, UINT id, HWND control);
  virtual INT_PTR OnContextMenu();
  // 1 when the page's values were taken; 0 keeps the page open.
  virtual INT_PTR OnApply() { return 1; }

  // The save-file dialog over this window, starting from `file`; true with the chosen path in
  // `file`, false (file unchanged) when cancelled.
  bool BrowseForSave(std::u16string& file, const std::u16string& title, const std::u16string& filter,
                     const std::u16string& extension) const;
  bool IsChecked(int id) const { return SendDlgItemMessageW(window_, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void SetItemText(int id, const std::u16string& text) const {
    SetDlgItemTextW(window_, id, reinterpret_cast<const wchar_t*>(text.c_str()));
  }
  // A message box over this window with the module's caption.
  void ShowMessage(const std::u16string& text) const;
  // The control's whole text.
  std::u16string GetItemText(int id) const;

  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND Window() const { return window_; }
  std::uint32_t TemplateId() const { return templateId_; }
  std::uint32_t HelpId() const { return helpId_; }
  void SetOwner(ZVGWPGPageSet* owner) { owner_ = owner; }
  // Whether the last apply notification was refused; cleared by the caller before a press.
  bool ApplyRefused() const { return applyRefused_; }
  void ClearApplyRefused() { applyRefused_ = false; }

protected:
  ZVGWPGPageSet* owner_ = nullptr;
  HWND window_ = nullptr;
  std::uint32_t templateId_ = 0;
  std::uint32_t helpId_ = 0;
  std::int32_t changeTracking_ = 1;
  bool applyRefused_ = false;

private:
  static INT_PTR Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ZVGWPGDialog* bound);
};

// Command of the context menu's "Help" item and the menu's resource.
constexpr UINT HelpCommandId = 40002;
constexpr UINT HelpMenuId = 109;
