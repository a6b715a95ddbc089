/*
 * Edits the choice between full trust and a custom set of permissions. LoadPage builds entries_
 * from the settings, the list, buttons and detail dialog change it, and SavePage writes it back.
 * Row i shows entries_[i]; an entry counts as granted when its Xml is not empty, and the item data
 * mirrors that as 1 or 0. Here filling_ is true in normal use and false while the code itself
 * changes rows, so that OnPageNotify ignores those changes.
 */
#include "WebFormSecurityPage.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/pages/CryptoStatusText.h"
#include "HostText.h"
#include "ModuleInstance.h"
#include "common/pages/ModuleText.h"
#include "common/pages/PageControls.h"
#include "common/pages/PageLists.h"
#include "PageResources.h"
#include "host/cipherbridge.h"
#include "zv/format.h"

namespace {

constexpr int SecurityHelpNumber = 451;

// Accepts every row, so each permission can have a check box.
bool everyEntry(HWND, int) { return true; }


}  // namespace

WebFormSecurityPage::WebFormSecurityPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormSecurityDialog, SecurityHelpNumber, settings) {}

WebFormSecurityPage::~WebFormSecurityPage() { images_.Destroy(); }

std::int32_t WebFormSecurityPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  // Any stored type other than 0 selects the custom radio button; SavePage writes only 0 or 1.
  CheckDlgButton(page, Settings->SecurityType == 0 ? SecurityFullTrustRadio : SecurityCustomRadio, BST_CHECKED);
  list_ = GetDlgItem(page, SecurityList);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_GRIDLINES);
  InstallPermissionListClicks(list_, *this);
  RECT client{};
  GetClientRect(list_, &client);
  const int width = client.right - client.left;
  const std::u16string titles[] = {ModuleText(SecurityPermissionColumn), ModuleText(SecuritySettingColumn)};
  // The second column gives up the width of a vertical scroll bar, so that one appearing does not
  // force a horizontal bar too. A client width of 500 and a bar of 17 give 400 and 83.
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
  filling_ = false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // Row number and entry index have to stay equal, because SelectedEntry and OnPageNotify use
    // one as the other.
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
  // Details need custom mode, a selected row and a granted permission. This reads the item data,
  // so the data has to be up to date before the call.
  EnableWindow(GetDlgItem(page, SecurityDetailButton), custom && selected >= 0 && ItemParam(list_, selected) == 1);
}

// Brings the item data in line with entries_ after a button has changed the entries, touching only
// rows that differ. Clearing filling_ keeps these updates from reaching SetPermissionGranted as if
// the user had clicked.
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

// Gives null when there is no list yet, no selection, or a row without an entry. The pointer leads
// into entries_, so it must not be kept once that vector is rebuilt.
PermissionEntry* WebFormSecurityPage::SelectedEntry() {
  const int selected = list_ ? ListView_GetNextItem(list_, -1, LVNI_SELECTED) : -1;
  return selected >= 0 && static_cast<size_t>(selected) < entries_.size() ? &entries_[static_cast<size_t>(selected)]
                                                                          : nullptr;
}

int WebFormSecurityPage::EditSelectedPermission() {
  if (!SelectedEntry())
    return 0;
  // The dialog gets the page itself, whose SelectedPermission and SetSelectedXml read and write
  // the selected entry. A false result leaves the page unmarked.
  if (!ShowPermissionDialog(static_cast<HWND>(Window), CustomPermissionDialog, *this))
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
      // Under full trust the entries stay as they are and only the controls are refreshed.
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
      GrantDefaultPermissions(entries_);
      // Has to come before enableControls, which reads the item data that this updates.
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
  if (const auto answer = CheckColumnNotify(*notify, SecurityList, images_, everyEntry))
    return *answer;
  if (notify->code != LVN_ITEMCHANGED)
    return 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (change->uChanged & LVIF_STATE)
    enableControls();
  // Tested separately from the state, as one notification may carry both flags. A negative index
  // names no single row and is skipped.
  if ((change->uChanged & LVIF_PARAM) && filling_ && change->iItem >= 0)
    SetPermissionGranted(entries_, static_cast<size_t>(change->iItem), change->lParam == 1);
  return 0;
}

std::int32_t WebFormSecurityPage::SavePage() {
  Settings->SecurityType = IsChecked(static_cast<HWND>(Window), SecurityCustomRadio) ? 1 : 0;
  Settings->CustomSecurity.clear();
  // Runs under full trust too, so the custom set is kept when SecurityType is 0. Permissions that
  // are not granted are left out.
  for (const PermissionEntry& e : entries_)
    if (!e.Xml.empty())
      Settings->CustomSecurity.push_back({HostText(e.Name.c_str()), HostText(e.Xml.c_str()), e.IsDefault});
  return 1;
}

// Without a selection it returns false and leaves both arguments untouched.
bool WebFormSecurityPage::SelectedPermission(std::u16string& name, std::u16string& xml) {
  const PermissionEntry* entry = SelectedEntry();
  if (!entry)
    return false;
  name = entry->Name;
  xml = entry->Xml;
  return true;
}

void WebFormSecurityPage::SetSelectedXml(const std::u16string& xml) {
  if (PermissionEntry* entry = SelectedEntry())
    entry->Xml = xml;
}

void WebFormSecurityPage::PermissionToggled() { SetDirty(); }

const PermissionEditing::DialogTexts& WebFormSecurityPage::Texts() const {
  // Built once and shared by all pages of this class, which works because the functions capture
  // nothing and load their text when called.
  static const DialogTexts texts{
      SecurityPermissionBox,
      [](const std::u16string& name) { return zv::format(ModuleText(SecurityDialogCaption), name); },
      [](const std::u16string& name) { return zv::format(ModuleText(SecurityRefusalTitle), name); },
      [](std::int32_t status, const std::u16string& detail) {
        return zv::format(ModuleText(PermissionRefusalMessage(status)), detail);
      }};
  return texts;
}
