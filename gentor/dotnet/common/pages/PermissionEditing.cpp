/*
 * Turns clicks on a permission list into grants and edits, and runs the dialog that edits one
 * permission's text. A subclass procedure sees each mouse press before the list does and calls
 * back into the page. The dialog procedure fills the box from the page's selected row; on OK the
 * wrapper checks the text, and the text it returns, not the typed one, goes back to the page. List
 * and dialog hold only the page's address, so the page must outlive both.
 */
#include "PermissionEditing.h"

#include <commctrl.h>

#include "ModuleInstance.h"
#include "ModuleText.h"
#include "PageControls.h"
#include "PageLists.h"
#include "SignPageSupport.h"

namespace {

constexpr int TextLimit = 1023;

std::u16string limited(std::u16string text) {
  if (text.size() > TextLimit)
    text.resize(TextLimit);
  return text;
}

LRESULT CALLBACK listClicks(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  auto* page = reinterpret_cast<PermissionEditing*>(data);
  // The key state must be the left button alone, so a click with Ctrl or Shift held just goes on
  // to the list.
  if (page && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && wParam == MK_LBUTTON) {
    LVHITTESTINFO hit{};
    hit.pt.x = static_cast<short>(LOWORD(lParam));
    hit.pt.y = static_cast<short>(HIWORD(lParam));
    const int item = ListView_SubItemHitTest(list, &hit);
    // A double click in column 1 toggles once, as its second press arrives as WM_LBUTTONDBLCLK.
    if (item >= 0 && message == WM_LBUTTONDOWN && hit.iSubItem == 1) {
      // Through the item-changed notification this grants or withdraws the permission.
      SetItemParam(list, item, ItemParam(list, item) ? 0 : 1);
      ListView_RedrawItems(list, item, item);
      page->PermissionToggled();
    } else if (item >= 0 && message == WM_LBUTTONDBLCLK && hit.iSubItem == 0 && ItemParam(list, item) == 1) {
      page->EditSelectedPermission();
    }
  }
  if (message == WM_NCDESTROY)
    RemoveWindowSubclass(list, listClicks, id);
  return DefSubclassProc(list, message, wParam, lParam);
}

// OK of the dialog: true when the wrapper accepted the text (the row then holds its checked form).
bool confirm(HWND dialog, PermissionEditing& page) {
  std::u16string name;
  std::u16string xml;
  if (!page.SelectedPermission(name, xml))
    return true;
  const std::u16string text = ControlTextOrEmpty(dialog, page.Texts().Box, TextLimit);
  CryptoWrapperHandle wrapper;
  if (!wrapper)
    return false;
  const char16_t* checked = nullptr;
  const std::int32_t status = wrapper->CheckPermissionXml(name.c_str(), text.c_str(), &checked);
  // The returned text is copied into a string while the wrapper still lives; the wrapper ends as
  // this function returns.
  if (status == 0 && checked) {
    page.SetSelectedXml(checked);
    return true;
  }
  const char16_t* detail = wrapper->GetErrorText();
  const std::u16string title = limited(page.Texts().RefusalTitle(name));
  const std::u16string message = limited(page.Texts().RefusalMessage(status, detail ? detail : u""));
  MessageBoxW(dialog, Wide(message), Wide(title), MB_OK | MB_ICONERROR);
  SetFocus(GetDlgItem(dialog, page.Texts().Box));
  return false;
}

}  // namespace

void InstallPermissionListClicks(HWND list, PermissionEditing& page) {
  SetWindowSubclass(list, listClicks, 1, reinterpret_cast<DWORD_PTR>(&page));
}

INT_PTR CALLBACK PermissionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // DWLP_USER is set only while WM_INITDIALOG is handled, so that message takes the page from its
  // parameter; earlier messages find none and use box 0.
  auto* known = reinterpret_cast<PermissionEditing*>(message == WM_INITDIALOG ? lParam
                                                                              : GetWindowLongPtrW(dialog, DWLP_USER));
  const int box = known ? known->Texts().Box : 0;
  return SignPageDialog<PermissionEditing>(
      dialog, message, wParam, lParam, box,
      [](HWND d, PermissionEditing& page) {
        std::u16string name;
        std::u16string xml;
        if (page.SelectedPermission(name, xml)) {
          SetControlText(d, page.Texts().Box, xml);
          SetWindowTextW(d, Wide(limited(page.Texts().Title(name))));
        }
      },
      confirm);
}

bool ShowPermissionDialog(HWND owner, int dialogId, PermissionEditing& page) {
  // Cancel gives 2 and a dialog that could not be created gives 0 or -1, so only OK counts as
  // true.
  return DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(dialogId), owner, PermissionDlgProc,
                         reinterpret_cast<LPARAM>(&page)) == 1;
}
