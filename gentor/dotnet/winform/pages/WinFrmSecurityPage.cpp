/*
 * Edits the trust level, the manifest options and the permission table. LoadPage builds Rows from
 * the settings and inserts one list item per row in the same order, so a list index is also an
 * index into Rows, and the item data is 1 for a row with XML and 0 for one without. Commands and
 * list notices change Rows, the controls are then enabled to match, and SavePage turns Rows back
 * into stored permissions. Notifying is false while the page writes item data itself, which keeps
 * OnPageNotify from treating that as a tick by the user.
 */
#include "WinFrmSecurityPage.h"

#include <commctrl.h>

#include "common/pages/ModuleText.h"
#include "common/pages/PageLists.h"
#include "common/pages/SignPageSupport.h"
#include "PageResources.h"
#include "PageStrings.h"
#include "PageTexts.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 400;
// The position is the stored SecurityTypeID: LoadPage indexes with it and GetTrustLevel returns
// it, so a reordering would change the meaning of saved projects.
constexpr int kTrustRadios[] = {WINFRM_IDC_FULL_TRUST, WINFRM_IDC_INTRANET_TRUST, WINFRM_IDC_INTERNET_TRUST,
                                WINFRM_IDC_CUSTOM_TRUST};

bool everyRow(HWND, int) { return true; }

// The names of a named permission set, in the wrapper's order.
std::vector<std::u16string> setNames(ICryptoWrapper* wrapper, const char16_t* set) {
  // The result is empty without a wrapper or when the list pointer stays null, whatever the count
  // says. A null name becomes an empty entry, so the positions still match the wrapper's.
  std::vector<std::u16string> names;
  const char16_t* const* list = nullptr;
  const std::int32_t count = wrapper ? wrapper->GetPermissionNames(set, &list) : 0;
  for (std::int32_t i = 0; list && i < count; ++i)
    names.emplace_back(list[i] ? list[i] : u"");
  return names;
}

// The returned function keeps the bare pointer, so it may be called only while the wrapper lives;
// the callers here hold the handle across the call. A missing XML text gives nullopt, which stays
// distinct from an empty one.
WinFrmPermissionXml xmlOf(ICryptoWrapper* wrapper) {
  return [wrapper](const std::u16string& set, const std::u16string& name) -> std::optional<std::u16string> {
    const char16_t* xml = wrapper ? wrapper->GetPermissionXml(set.c_str(), name.c_str()) : nullptr;
    return xml ? std::optional<std::u16string>(xml) : std::nullopt;
  };
}

void fillCombo(HWND combo, std::initializer_list<const char16_t*> texts, const char16_t* chosen) {
  for (const char16_t* text : texts)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zv::wide(text)));
  // Starting at -1 searches from the top. CB_SELECTSTRING matches the beginning of an entry
  // without regard to case, and when nothing matches the selection stays as it was, here empty.
  SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(zv::wide(chosen)));
}

}  // namespace

WinFrmSecurityPage::WinFrmSecurityPage(void* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, WINFRM_IDD_SECURITY_PAGE, kHelpNumber, settings) {}

WinFrmSecurityPage::~WinFrmSecurityPage() { Checks.Destroy(); }

void WinFrmSecurityPage::LoadPermissions() {
  // Rows is replaced as a whole, so LoadPage calls this before it inserts the list items that
  // index into it.
  CryptoWrapperHandle wrapper;
  Rows = LoadPermissionTable(setNames(wrapper.operator->(), PermissionSetName(3)),
                             Settings->CustomPermissions);
}

std::int32_t WinFrmSecurityPage::GetTrustLevel() const {
  // Level 0 is not tested but is what remains: full trust and no checked button at all both give
  // 0.
  for (std::int32_t level : {1, 2, 3})
    if (Checked(kTrustRadios[level]))
      return level;
  return 0;
}

int WinFrmSecurityPage::SelectedRow() const {
  // A missing list, no selection and an index past Rows all give -1, so a result of 0 or more can
  // index Rows directly.
  const int row = List ? ListView_GetNextItem(List, -1, LVNI_SELECTED) : -1;
  return row >= 0 && static_cast<std::size_t>(row) < Rows.size() ? row : -1;
}

void WinFrmSecurityPage::UpdateControls() const {
  const int row = SelectedRow();
  Apply(SecurityPageEnabling(ManifestModeOfText(Text(WINFRM_IDC_MANIFEST_MODE)), Checked(WINFRM_IDC_FULL_TRUST),
                             row >= 0 && ItemParam(List, row) == 1));
}

std::int32_t WinFrmSecurityPage::LoadPage() {
  const WinFrmProjectSettings& s = *Settings;
  // A stored level outside 0 to 3 is shown as full trust, which also keeps the index inside
  // kTrustRadios. A stored 7 checks button 0, and the next save writes 0.
  const std::int32_t level = s.SecurityTypeID >= 0 && s.SecurityTypeID <= 3 ? s.SecurityTypeID : 0;
  Check(kTrustRadios[level], true);
  List = GetDlgItem(Page(), WINFRM_IDC_PERMISSION_LIST);
  ListView_SetExtendedListViewStyle(List, LVS_EX_GRIDLINES);
  InstallPermissionListClicks(List, *this);
  RECT client{};
  GetClientRect(List, &client);
  const int width = client.right - client.left;
  // The second column gives up the width of a vertical scroll bar so that both columns still fit
  // beside one. With a client width of 400 and a bar of 17 they get 320 and 80 - 17 = 63.
  InsertTitledColumn(List, 0, WINFRM_IDS_PERMISSION_COLUMN, width * 4 / 5);
  InsertTitledColumn(List, 1, WINFRM_IDS_SETTING_COLUMN, width / 5 - GetSystemMetrics(SM_CXVSCROLL));
  Checks.Create();
  LoadPermissions();
  // The item data written below already agrees with Rows, so a change notice sent meanwhile must
  // not reach TickPermission.
  Notifying = false;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(zv::wide(Rows[i].Name.c_str()));
    item.lParam = Rows[i].Xml.empty() ? 0 : 1;
    ListView_InsertItem(List, &item);
  }
  Notifying = true;
  fillCombo(GetDlgItem(Page(), WINFRM_IDC_MANIFEST_MODE), {ManifestText(1), ManifestText(2), ManifestText(0)},
            ManifestText(s.CreateManifest));
  fillCombo(GetDlgItem(Page(), WINFRM_IDC_EXECUTION_LEVEL),
            {ExecutionLevelText(u"highestAvailable"), ExecutionLevelText(u"requireAdministrator"),
             ExecutionLevelText(u"asInvoker")},
            ExecutionLevelText(s.ExecutionLevel));
  Check(WINFRM_IDC_UI_ACCESS, s.UIAccess != 0);
  // Runs last because it reads the full trust button, the manifest combo and the list selection
  // set up above.
  UpdateControls();
  return 1;
}

void WinFrmSecurityPage::ShowTicks() {
  Notifying = false;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const int item = static_cast<int>(i);
    // Row i writes to item i, so this relies on the list still having the items LoadPage inserted
    // for these rows.
    SetItemParam(List, item, Rows[i].Xml.empty() ? 0 : 1);
    ListView_RedrawItems(List, item, item);
  }
  Notifying = true;
}

void WinFrmSecurityPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  const std::int32_t level = GetTrustLevel();
  if (id == WINFRM_IDC_FULL_TRUST || id == WINFRM_IDC_CUSTOM_TRUST || id == WINFRM_IDC_MANIFEST_MODE) {
    UpdateControls();
  } else if (id == WINFRM_IDC_PERMISSION_DETAIL) {
    EditSelectedPermission();
  } else if (id == WINFRM_IDC_PERMISSION_RESET || id == WINFRM_IDC_INTRANET_TRUST || id == WINFRM_IDC_INTERNET_TRUST) {
    CryptoWrapperHandle wrapper;
    ICryptoWrapper* crypto = wrapper.operator->();
    // The custom level passes no names, so no predefined set is given to the table functions. The
    // reset button and the two preset levels share these inputs and differ in the function that
    // applies them.
    const std::vector<std::u16string> names = level == 3 ? std::vector<std::u16string>()
                                                         : setNames(crypto, PermissionSetName(level));
    if (id == WINFRM_IDC_PERMISSION_RESET)
      ResetPermissions(Rows, level, names, xmlOf(crypto));
    else
      MergePermissions(Rows, level, names, xmlOf(crypto));
    // The item data must be renewed before UpdateControls, which reads the selected item's data to
    // decide what is enabled.
    ShowTicks();
    UpdateControls();
  }
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WinFrmSecurityPage::OnPageNotify(void* header) {
  const auto* notify = static_cast<NMHDR*>(header);
  // The check column sees the notice first; an answer from it ends the handling, and no answer
  // lets the page go on.
  if (const auto answer = CheckColumnNotify(*notify, WINFRM_IDC_PERMISSION_LIST, Checks, everyRow))
    return *answer;
  if (notify->code != LVN_ITEMCHANGED)
    return 0;
  // The header may be read as NMLISTVIEW only now that the code is known to be LVN_ITEMCHANGED.
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (change->uChanged & LVIF_STATE)
    UpdateControls();
  // A tick arrives as changed item data: 1 means ticked, anything else unticked, and the row is
  // brought into line. The lower bound matters because the list reports a change of all items at
  // once with index -1.
  if ((change->uChanged & LVIF_PARAM) && Notifying && change->iItem >= 0 &&
      static_cast<std::size_t>(change->iItem) < Rows.size()) {
    CryptoWrapperHandle wrapper;
    TickPermission(Rows[static_cast<std::size_t>(change->iItem)], change->lParam == 1,
                   xmlOf(wrapper.operator->()));
  }
  return 0;
}

std::int32_t WinFrmSecurityPage::SavePage() {
  WinFrmProjectSettings& s = *Settings;
  s.UIAccess = Checked(WINFRM_IDC_UI_ACCESS) ? 1 : 0;
  s.CreateManifest = ManifestModeOfText(Text(WINFRM_IDC_MANIFEST_MODE));
  s.ExecutionLevel = ExecutionLevelOfText(Text(WINFRM_IDC_EXECUTION_LEVEL));
  s.SecurityTypeID = GetTrustLevel();
  s.CustomPermissions = StoredPermissions(Rows);
  return 1;
}

int WinFrmSecurityPage::EditSelectedPermission() {
  // The selection is tested first, so the dialog does not open without a row. It reaches that row
  // through the PermissionEditing methods below, and the page becomes dirty only when the dialog
  // reports success.
  if (SelectedRow() < 0 || !ShowPermissionDialog(Page(), WINFRM_IDD_CUSTOM_PERMISSION, *this))
    return 0;
  SetDirty();
  return 1;
}

bool WinFrmSecurityPage::SelectedPermission(std::u16string& name, std::u16string& xml) {
  const int row = SelectedRow();
  // On false, both output strings keep what they held.
  if (row < 0)
    return false;
  name = Rows[static_cast<std::size_t>(row)].Name;
  xml = Rows[static_cast<std::size_t>(row)].Xml;
  return true;
}

void WinFrmSecurityPage::SetSelectedXml(const std::u16string& xml) {
  const int row = SelectedRow();
  if (row >= 0)
    Rows[static_cast<std::size_t>(row)].Xml = xml;
}

void WinFrmSecurityPage::PermissionToggled() {
  Changed();
  SetDirty();
}

const PermissionEditing::DialogTexts& WinFrmSecurityPage::Texts() const {
  // Static because the caller gets a reference that must outlive the call; the functions in it
  // capture nothing, so one copy serves every page object.
  static const DialogTexts texts{
      WINFRM_IDC_PERMISSION_TEXT,
      [](const std::u16string& name) { return zv::format(u"" WINFRM_TEXT_CUSTOM_PERMISSION, name); },
      [](const std::u16string& name) { return zv::format(u"" WINFRM_TEXT_INVALID_PERMISSION, name); },
      [](std::int32_t status, const std::u16string& detail) { return zv::format(PermissionRefusalText(status), detail); }};
  return texts;
}
