/*
 * Connects a window to its object at WM_INITDIALOG and from then on sends the window's messages
 * through HandleMessage to the virtual handlers. DialogProc and PageProc differ only in where they
 * find the object pointer; Route stores it in the window's DWLP_USER slot and looks it up for
 * later messages. The remaining methods wrap the save dialog, message boxes and control texts, and
 * rely on window_, which is set during that first message.
 */
#include "ZVGWPGDialog.h"

#include <commdlg.h>
#include <prsht.h>

#include <array>

#include <vector>

#include "ModuleInstance.h"
#include "ProxyTexts.h"
#include "ZVGWPGPageSet.h"
#include "host/gensharedwizard.h"
#include "host/hostdialogs.h"
#include "host/hostshared.h"
#include "host/hostsys.h"

INT_PTR ZVGWPGDialog::DoModal() {
  // The object itself travels as the creation parameter, and DialogProc receives it as the lParam
  // of WM_INITDIALOG.
  return ZVDialogBoxParam(ModuleInstance, templateId_, GetActiveWindow(), reinterpret_cast<void*>(&DialogProc),
                          reinterpret_cast<LPARAM>(this));
}

INT_PTR ZVGWPGDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_NOTIFY:
    return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
  case WM_CONTEXTMENU:
    return OnContextMenu();
  case WM_INITDIALOG:
    return OnInitDialog();
  case WM_COMMAND:
    // The owner hears of a change before OnCommand runs. Dialogs without an owner, or with
    // tracking switched off, skip this.
    if (changeTracking_ && owner_ && ZVGenIsChangeCommand(window_, message, wParam, lParam))
      owner_->PageChanged();
    return OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
  default:
    return 0;
  }
}

INT_PTR ZVGWPGDialog::OnNotify(const NMHDR* header) {
  // Only the apply notification is handled here; others return 0 and get the default treatment.
  if (!header || header->code != static_cast<UINT>(PSN_APPLY))
    return 0;
  const INT_PTR accepted = OnApply();
  applyRefused_ = accepted == 0;
  // A dialog procedure cannot return a notification's result directly: the value goes into
  // DWLP_MSGRESULT, and returning 1 makes the system use it. PSNRET_INVALID stops the apply and
  // keeps the sheet on this page. applyRefused_ records the same outcome for the code that
  // triggered the press.
  SetWindowLongPtrW(window_, DWLP_MSGRESULT, accepted == 0 ? PSNRET_INVALID : PSNRET_NOERROR);
  return 1;
}

INT_PTR ZVGWPGDialog::OnCommand(UINT, UINT id, HWND) {
  if (id == HelpCommandId)
    ZVShowHelpFor(ZVGetSession(), 1, helpId_);
  return 0;
}

INT_PTR ZVGWPGDialog::OnContextMenu() {
  HMENU menu = LoadMenuW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(HelpMenuId));
  // Without the menu resource the message still counts as handled, so 1 is returned.
  if (!menu)
    return 1;
  POINT at{};
  GetCursorPos(&at);
  // A menu resource loads as a menu bar, and only its first submenu can be shown as a popup. The
  // chosen item comes back to this window as a command, where OnCommand reacts to HelpCommandId.
  // Destroying the loaded menu also destroys its submenus.
  ZVTrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, at.x, at.y, window_);
  ZVDestroyMenu(menu);
  return 1;
}

bool ZVGWPGDialog::BrowseForSave(std::u16string& file, const std::u16string& title, const std::u16string& filter,
                                 const std::u16string& extension) const {
  std::array<wchar_t, MAX_PATH> path{};
  std::array<wchar_t, MAX_PATH> fileTitle{};
  // At most MAX_PATH - 1 = 259 characters are copied. The array starts zeroed, so the closing zero
  // is there even when a longer name is cut.
  file.copy(reinterpret_cast<char16_t*>(path.data()), path.size() - 1);
  OPENFILENAMEW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = window_;
  record.hInstance = static_cast<HINSTANCE>(ModuleInstance);
  // The filter is a run of zero-separated pairs of label and pattern ending in two zeros, so the
  // string must carry its embedded zeros; c_str supplies the last one.
  record.lpstrFilter = reinterpret_cast<const wchar_t*>(filter.c_str());
  record.nFilterIndex = 1;
  record.lpstrFile = path.data();
  record.nMaxFile = static_cast<DWORD>(path.size());
  record.lpstrFileTitle = fileTitle.data();
  record.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
  record.lpstrInitialDir = L"";
  record.lpstrTitle = reinterpret_cast<const wchar_t*>(title.c_str());
  record.Flags = OFN_HIDEREADONLY;
  record.lpstrDefExt = reinterpret_cast<const wchar_t*>(extension.c_str());
  if (!ZVGetSaveFileName(&record))
    return false;
  // Reached only after a confirmed choice, so a cancelled dialog leaves the caller's name as it
  // was.
  file.assign(reinterpret_cast<const char16_t*>(path.data()));
  return true;
}

void ZVGWPGDialog::ShowMessage(const std::u16string& text) const {
  const std::u16string caption(ProxyText(TextCaption));
  MessageBoxW(window_, reinterpret_cast<const wchar_t*>(text.c_str()), reinterpret_cast<const wchar_t*>(caption.c_str()),
              MB_OK);
}

std::u16string ZVGWPGDialog::GetItemText(int id) const {
  HWND control = GetDlgItem(window_, id);
  // A missing control counts as length 0 and gives an empty text. The extra character in the
  // buffer is for the closing zero, and the result takes its length from what was actually copied.
  const int length = control ? GetWindowTextLengthW(control) : 0;
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  const int got = control ? GetWindowTextW(control, buffer.data(), length + 1) : 0;
  return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(got));
}

INT_PTR ZVGWPGDialog::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ZVGWPGDialog* bound) {
  auto* object = reinterpret_cast<ZVGWPGDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG. No object is bound yet,
  // so they get 0.
  if (!object) {
    if (message != WM_INITDIALOG || !bound)
      return 0;
    object = bound;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(object));
    // Must be set before the message is passed on, because OnInitDialog already works with the
    // window's controls.
    object->window_ = window;
  }
  return object->HandleMessage(message, wParam, lParam);
}

INT_PTR CALLBACK ZVGWPGDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Route(window, message, wParam, lParam,
               message == WM_INITDIALOG ? reinterpret_cast<ZVGWPGDialog*>(lParam) : nullptr);
}

INT_PTR CALLBACK ZVGWPGDialog::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ZVGWPGDialog* bound = nullptr;
  // For a property page, lParam points to the page's PROPSHEETPAGEW record, and the object pointer
  // sits in that record's own lParam.
  if (message == WM_INITDIALOG && lParam)
    bound = reinterpret_cast<ZVGWPGDialog*>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
  return Route(window, message, wParam, lParam, bound);
}
