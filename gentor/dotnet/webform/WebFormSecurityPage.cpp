/*
 * Edits the choice between full trust and a set of custom permissions. Row i of the list stands
 * for entries_[i]; non-empty Xml means granted, and the row's item parameter mirrors that as 1 or
 * 0. A click flips the parameter, and the resulting notification carries the change into entries_.
 * Changes made by code go the other way, with filling_ switched off meanwhile. SavePage writes the
 * granted entries to Settings.
 */
#include "WebFormSecurityPage.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "CryptoStatusText.h"
#include "HostText.h"
#include "ModuleInstance.h"
#include "ModuleText.h"
#include "PageControls.h"
#include "PageLists.h"
#include "WebFormPageResources.h"
#include "host/cipherbridge.h"
#include "zv/format.h"

namespace {

constexpr int SecurityHelpNumber = 451;
constexpr int TextLimit = 1023;

bool everyEntry(HWND, int) { return true; }

// The page object is read from the user data of the list's parent window. It can be null, so
// callers check it.
WebFormSecurityPage* pageOf(HWND list) {
  return reinterpret_cast<WebFormSecurityPage*>(GetWindowLongPtrW(GetParent(list), GWLP_USERDATA));
}

std::u16string limited(std::u16string text) {
  if (text.size() > TextLimit)
    text.resize(TextLimit);
  return text;
}

}  // namespace

WebFormSecurityPage::WebFormSecurityPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormSecurityDialog, SecurityHelpNumber, settings) {}

WebFormSecurityPage::~WebFormSecurityPage() { images_.Destroy(); }

std::int32_t WebFormSecurityPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  CheckDlgButton(page, Settings->SecurityType == 0 ? SecurityFullTrustRadio : SecurityCustomRadio, BST_CHECKED);
  list_ = GetDlgItem(page, SecurityList);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_GRIDLINES);
  SetWindowSubclass(list_, ListSubclassProc, 1, 0);
  RECT client{};
  GetClientRect(list_, &client);
  const int width = client.right - client.left;
  const std::u16string titles[] = {ModuleText(SecurityPermissionColumn), ModuleText(SecuritySettingColumn)};
  // The second column gives up the width of a scroll bar, so that a vertical one fits beside the
  // columns. A list 400 wide gives 320 and 80 less that width.
  const int widths[] = {width * 4 / 5, width / 5 - GetSystemMetrics(SM_CXVSCROLL)};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(Wide(titles[i]));
    column.cx = widths[i];
    ListView_InsertColumn(list_, i, &column);
  }
  images_.Create();
  std::vector<StoredPermission> stored;
  for (const CustomPermission& p : Settings->CustomSecurity)
    stored.push_back({TextOf(p.Name), TextOf(p.PermissionXml)});
  entries_ = BuildPermissionEntries(stored);
  // Despite its name, filling_ is false while rows are filled: OnPageNotify takes parameter
  // changes as the user's only when it is true.
  filling_ = false;
  // Rows go in by entry index and have to stay in that order, since the row number is used
  // directly as the index into entries_.
  for (size_t i = 0; i < entries_.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(Wide(entries_[i].Name));
    item.lParam = entries_[i].Xml.empty() ? 0 : 1;
    ListView_InsertItem(list_, &item);
  }
  filling_ = true;
  enableControls();
  return 1;
}

void WebFormSecurityPage::enableControls() {
  HWND page = static_cast<HWND>(Window);
  const bool custom = !IsChecked(page, SecurityFullTrustRadio);
  EnableWindow(list_, custom);
  EnableWindow(GetDlgItem(page, SecurityResetButton), custom);
  const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
  // Details can be edited only for a granted permission, as a withdrawn one has no XML to show.
  EnableWindow(GetDlgItem(page, SecurityDetailButton), custom && selected >= 0 && ItemParam(list_, selected) == 1);
}

// Brings the rows in line with entries_ after code has changed the entries. Only rows that differ
// are set and redrawn.
void WebFormSecurityPage::showGrants() {
  filling_ = false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const int item = static_cast<int>(i);
    const LPARAM granted = entries_[i].Xml.empty() ? 0 : 1;
    if (ItemParam(list_, item) != granted) {
      SetItemParam(list_, item, granted);
      ListView_RedrawItems(list_, item, item);
    }
  }
  filling_ = true;
}

// The pointer leads into entries_, so it must not be kept across a change of that vector. It is
// null when there is no list or no selected row.
PermissionEntry* WebFormSecurityPage::SelectedEntry() {
  const int selected = list_ ? ListView_GetNextItem(list_, -1, LVNI_SELECTED) : -1;
  return selected >= 0 && static_cast<size_t>(selected) < entries_.size() ? &entries_[static_cast<size_t>(selected)]
                                                                          : nullptr;
}

// Returns 1 only when the dialog ended with 1, its result for accepted text. Cancelling, or a
// dialog that could not open, leaves the page unmarked.
int WebFormSecurityPage::EditSelectedPermission() {
  if (!SelectedEntry())
    return 0;
  if (DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(CustomPermissionDialog),
                      static_cast<HWND>(Window), CustomPermissionDlgProc, reinterpret_cast<LPARAM>(this)) != 1)
    return 0;
  SetDirty();
  return 1;
}

void WebFormSecurityPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND page = static_cast<HWND>(Window);
  switch (id) {
    case SecurityDetailButton:
      EditSelectedPermission();
      break;
    case SecurityResetButton:
      // Reset touches the entries only under custom security; under full trust it just refreshes
      // the controls.
      if (IsChecked(page, SecurityCustomRadio)) {
        ResetPermissionEntries(entries_);
        showGrants();
      }
      enableControls();
      break;
    case SecurityFullTrustRadio:
      enableControls();
      break;
    case SecurityCustomRadio:
      // The entries change first and the rows follow through showGrants, the opposite direction to
      // a click on a row.
      GrantDefaultPermissions(entries_);
      showGrants();
      enableControls();
      break;
    default:
      break;
  }
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WebFormSecurityPage::OnPageNotify(void* header) {
  const auto* notify = static_cast<NMHDR*>(header);
  // The shared column helper sees each notification first, and when it gives an answer nothing
  // below runs.
  if (const auto answer = CheckColumnNotify(*notify, SecurityList, images_, everyEntry))
    return *answer;
  if (notify->code != LVN_ITEMCHANGED)
    return 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (change->uChanged & LVIF_STATE)
    enableControls();
  // A click in ListSubclassProc arrives here as a parameter change, where 1 grants and 0
  // withdraws.
  if ((change->uChanged & LVIF_PARAM) && filling_ && change->iItem >= 0)
    SetPermissionGranted(entries_, static_cast<size_t>(change->iItem), change->lParam == 1);
  return 0;
}

std::int32_t WebFormSecurityPage::SavePage() {
  Settings->SecurityType = IsChecked(static_cast<HWND>(Window), SecurityCustomRadio) ? 1 : 0;
  Settings->CustomSecurity.clear();
  // Withdrawn permissions are left out, so a name that is missing from the settings means not
  // granted.
  for (const PermissionEntry& e : entries_)
    if (!e.Xml.empty())
      Settings->CustomSecurity.push_back({HostText(e.Name.c_str()), HostText(e.Xml.c_str()), e.IsDefault});
  return 1;
}

LRESULT CALLBACK WebFormSecurityPage::ListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                       DWORD_PTR) {
  // The exact comparison leaves out clicks with Ctrl, Shift or another button held down.
  if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && wParam == MK_LBUTTON) {
    WebFormSecurityPage* page = pageOf(list);
    LVHITTESTINFO hit{};
    // The cast to short keeps the sign: 0xFFFF is -1 and not 65535.
    hit.pt.x = static_cast<short>(LOWORD(lParam));
    hit.pt.y = static_cast<short>(HIWORD(lParam));
    const int item = ListView_SubItemHitTest(list, &hit);
    if (page && item >= 0 && message == WM_LBUTTONDOWN && hit.iSubItem == 1) {
      // Through the item-changed notification this grants or withdraws the permission.
      SetItemParam(list, item, ItemParam(list, item) ? 0 : 1);
      ListView_RedrawItems(list, item, item);
      page->SetDirty();
    } else if (page && item >= 0 && message == WM_LBUTTONDBLCLK && hit.iSubItem == 0 && ItemParam(list, item) == 1) {
      // The dialog works on the selected row, not on the one hit; the first click of the pair has
      // selected it.
      page->EditSelectedPermission();
    }
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

INT_PTR CALLBACK WebFormSecurityPage::CustomPermissionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the page, so commands that come earlier are turned away
  // below.
  auto* page = reinterpret_cast<WebFormSecurityPage*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // An exception must not leave a window procedure, so the handler at the end closes the dialog
  // with 2, as cancelling does.
  try {
    if (message == WM_INITDIALOG) {
      page = reinterpret_cast<WebFormSecurityPage*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      if (PermissionEntry* entry = page->SelectedEntry()) {
        SetControlText(dialog, SecurityPermissionBox, entry->Xml);
        SetWindowTextW(dialog, Wide(limited(zv::format(ModuleText(SecurityDialogCaption), entry->Name))));
      }
      return TRUE;
    }
    if (message != WM_COMMAND || !page)
      return FALSE;
    if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(dialog, 2);
      return TRUE;
    }
    if (LOWORD(wParam) != IDOK)
      return FALSE;
    PermissionEntry* entry = page->SelectedEntry();
    if (!entry) {
      EndDialog(dialog, 2);
      return TRUE;
    }
    const std::u16string text = ControlTextOrEmpty(dialog, SecurityPermissionBox, TextLimit);
    ICryptoWrapper* wrapper = ICryptoWrapper::CreateInstance();
    if (!wrapper)
      return TRUE;
    const char16_t* checked = nullptr;
    const std::int32_t status = wrapper->CheckPermissionXml(entry->Name.c_str(), text.c_str(), &checked);
    if (status == 0 && checked) {
      // The checked text replaces the typed one. It is copied before Destroy, because the pointer
      // came from the wrapper and may not outlive it.
      entry->Xml = checked;
      ICryptoWrapper::Destroy(wrapper);
      EndDialog(dialog, 1);
      return TRUE;
    }
    const std::u16string title = limited(zv::format(ModuleText(SecurityRefusalTitle), entry->Name));
    const std::u16string message = limited(
        zv::format(ModuleText(PermissionRefusalMessage(status)), std::u16string(wrapper->GetErrorText())));
    // The message already holds its own copy of the error text, so the wrapper can go before the
    // box is shown.
    ICryptoWrapper::Destroy(wrapper);
    MessageBoxW(dialog, Wide(message), Wide(title), MB_OK | MB_ICONERROR);
    // After a refusal the dialog stays open with the typed text, ready to be corrected.
    SetFocus(GetDlgItem(dialog, SecurityPermissionBox));
    return TRUE;
  } catch (...) {
    EndDialog(dialog, 2);
    return TRUE;
  }
}
