/*
 * Shows the project's configuration pairs in a two-column list, filtered to system or user keys,
 * and edits them through a modal dialog. The list holds only texts, so each action reads the
 * selected row's key and searches Settings->ConfigSettings for it. An EditRecord on the caller's
 * stack carries key and value into the dialog and the answer back. Changes go to the settings as
 * soon as the dialog or deletion is done, and markChanged then reports them, because automatic
 * change tracking is off while the page is active.
 */
#include "WebFormConfigurationPage.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "ConfigKeyCheck.h"
#include "HostText.h"
#include "ModuleInstance.h"
#include "common/pages/ModuleText.h"
#include "common/pages/PageControls.h"
#include "common/pages/PageLists.h"
#include "common/pages/PageText.h"
#include "PageResources.h"
#include "settings/Tables.h"

namespace {

constexpr int ConfigurationHelpNumber = 448;
// These limits count characters without the terminating null.
constexpr int KeyLimit = 127;
constexpr int ValueLimit = 1023;
constexpr int DescriptionLimit = 599;

// What the value dialog edits and answers.
struct EditRecord {
  std::u16string Key;
  std::u16string Value;
  std::u16string NewValue;
  // Filled for system keys only; it also decides which control the answer is read from.
  std::vector<std::u16string> AllowedValues;  // more than one: a drop-down list
  bool Adding = false;
  bool UserDefined = false;
  // Borrowed from the page for the duplicate check; it has to stay valid while the modal dialog
  // runs.
  ConfigSettingList* Settings = nullptr;
};

std::vector<ConfigPair> pairsOf(const ConfigSettingList& settings) {
  std::vector<ConfigPair> pairs;
  for (const ConfigSetting& s : settings)
    pairs.push_back({TextOf(s.Key), TextOf(s.Value)});
  return pairs;
}

std::u16string itemText(HWND list, int item, int column, int limit) {
  // The extra element holds the terminating null; a text longer than the limit comes back cut.
  std::vector<wchar_t> buffer(static_cast<size_t>(limit) + 1, L'\0');
  ListView_GetItemText(list, item, column, buffer.data(), limit + 1);
  return reinterpret_cast<const char16_t*>(buffer.data());
}

int addRow(HWND list, const std::u16string& key, const std::u16string& value) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // Inserting at the current count puts the row at the end.
  item.iItem = ListView_GetItemCount(list);
  item.pszText = const_cast<wchar_t*>(Wide(key));
  const int index = ListView_InsertItem(list, &item);
  // Inserting an item sets column 0 only, so the value needs a call of its own, with the index the
  // list returned.
  if (index >= 0)
    ListView_SetItemText(list, index, 1, const_cast<wchar_t*>(Wide(value)));
  return index;
}

// The drop-down takes the value box's place, tall enough for every value.
void placeValueList(HWND dialog, const EditRecord& record) {
  HWND box = GetDlgItem(dialog, ConfigValueBox);
  HWND values = GetDlgItem(dialog, ConfigValueList);
  RECT r{};
  GetWindowRect(box, &r);
  // GetWindowRect gives screen coordinates, while MoveWindow wants them relative to the dialog.
  // The count of 2 converts both corners of the rectangle.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  const int itemHeight = static_cast<int>(SendMessageW(values, CB_GETITEMHEIGHT, 0, 0));
  // A drop-down's window height includes its opened list. Three values of 16 pixels and a box 22
  // pixels high give 70.
  const int height = static_cast<int>(record.AllowedValues.size()) * itemHeight + (r.bottom - r.top);
  MoveWindow(values, r.left, r.top, r.right - r.left, height, FALSE);
  ShowWindow(box, SW_HIDE);
  ShowWindow(values, SW_SHOW);
  for (const std::u16string& value : record.AllowedValues)
    SendMessageW(values, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(value)));
  // Starts with nothing selected, so a stored value that is not among the allowed ones does not
  // appear as one of them.
  SendMessageW(values, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // The comparison is exact, and i is used as the list position, which holds only while the
  // drop-down keeps the order of insertion and does not sort.
  for (size_t i = 0; i < record.AllowedValues.size(); ++i)
    if (record.AllowedValues[i] == record.Value)
      SendMessageW(values, CB_SETCURSEL, i, 0);
  SetFocus(values);
}

void initValueDialog(HWND dialog, EditRecord& record) {
  // Later messages find the record through this slot, so it is set before anything else.
  SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&record));
  // The key of a system setting cannot be edited; the box is enabled just for user keys and new
  // ones.
  if (record.UserDefined || record.Adding)
    EnableWindow(GetDlgItem(dialog, ConfigKeyBox), TRUE);
  if (record.Adding)
    SetWindowTextW(dialog, Wide(ModuleText(ConfigAddCaption)));
  SetControlText(dialog, ConfigKeyBox, record.Key);
  // With a choice of values, placeValueList also sets the focus, so the plain box and its focus
  // are skipped.
  if (record.AllowedValues.size() > 1) {
    placeValueList(dialog, record);
    return;
  }
  SetControlText(dialog, ConfigValueBox, record.Value);
  ShowWindow(GetDlgItem(dialog, ConfigValueList), SW_HIDE);
  SetFocus(GetDlgItem(dialog, record.Adding ? ConfigKeyBox : ConfigValueBox));
}

void confirmValueDialog(HWND dialog, EditRecord& record) {
  // The key is trimmed before the check, so a key of blanks counts as empty and is refused with
  // 208. The value below is taken untrimmed.
  const std::u16string key = TrimmedBlanks(ControlTextOrEmpty(dialog, ConfigKeyBox, ValueLimit));
  const int refusal =
      ConfigKeyRefusal(key, record.Key, record.UserDefined || record.Adding, pairsOf(*record.Settings));
  // A refusal leaves the dialog open and the record untouched, so the user can correct the key and
  // confirm again.
  if (refusal) {
    ShowMessage(nullptr, ModuleText(refusal), ConfigErrorCaption, MB_OK);
    return;
  }
  record.NewValue =
      ControlTextOrEmpty(dialog, record.AllowedValues.size() > 1 ? ConfigValueList : ConfigValueBox, ValueLimit);
  // Replaced only after the check, which needs the original key to tell an unchanged key from a
  // duplicate.
  record.Key = key;
  EndDialog(dialog, 1);
}

}  // namespace

WebFormConfigurationPage::WebFormConfigurationPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormConfigurationDialog, ConfigurationHelpNumber, settings) {}

std::int32_t WebFormConfigurationPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  HWND list = GetDlgItem(page, ConfigSettingsList);
  RECT client{};
  GetClientRect(list, &client);
  // Each column takes half the client width; an odd pixel is left over, as 301 gives 150 and 150.
  const int half = (client.right - client.left) / 2;
  InsertTitledColumn(list, 0, ConfigKeyColumn, half);
  InsertTitledColumn(list, 1, ConfigValueColumn, half);
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP,
                                      LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  CheckDlgButton(page, ConfigSystemRadio, BST_CHECKED);
  // The list opens on the system keys, matching the radio button checked just before.
  fill(true);
  // Selecting the first row makes the list send a state change, which OnPageNotify answers by
  // showing the description.
  if (ListView_GetItemCount(list) > 0)
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  updateButtons();
  return 0;
}

void WebFormConfigurationPage::fill(bool systemDefined) {
  HWND list = GetDlgItem(static_cast<HWND>(Window), ConfigSettingsList);
  // Rows are rebuilt from the settings each time, so the selection is lost and callers refresh the
  // buttons afterwards.
  ListView_DeleteAllItems(list);
  for (const ConfigPair& pair : ShownConfigPairs(pairsOf(Settings->ConfigSettings), systemDefined))
    addRow(list, pair.Key, pair.Value);
}

void WebFormConfigurationPage::updateButtons() {
  HWND page = static_cast<HWND>(Window);
  const bool selected = ListView_GetSelectedCount(GetDlgItem(page, ConfigSettingsList)) > 0;
  const bool user = IsChecked(page, ConfigUserRadio);
  EnableWindow(GetDlgItem(page, ConfigEditButton), selected);
  EnableWindow(GetDlgItem(page, ConfigAddButton), user);
  // System settings can be edited but not deleted, so deletion needs both the user view and a
  // selected row.
  EnableWindow(GetDlgItem(page, ConfigDeleteButton), user && selected);
}

void WebFormConfigurationPage::showDescription() {
  HWND page = static_cast<HWND>(Window);
  HWND list = GetDlgItem(page, ConfigSettingsList);
  const int item = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (item < 0)
    return;
  const std::u16string key = itemText(list, item, 0, KeyLimit);
  SetControlText(page, ConfigDescriptionLabel, u"Description for setting \"" + key + u"\"");
  // Emptied first, so a key without a table row does not keep the previous setting's description.
  SetControlText(page, ConfigDescriptionBox, u"");
  for (const SystemConfigSetting& row : SystemConfigSettings)
    if (key == row.Key)
      SetControlText(page, ConfigDescriptionBox, ModuleText(row.DescriptionId, DescriptionLimit));
}

void WebFormConfigurationPage::markChanged() {
  // Tracking is 0 while the page is active, so it is raised just for this SetDirty call and then
  // put back to what it was.
  const std::int32_t was = TrackChanges;
  TrackChanges = 1;
  SetDirty();
  TrackChanges = was;
}

void WebFormConfigurationPage::editSelected() {
  HWND page = static_cast<HWND>(Window);
  HWND list = GetDlgItem(page, ConfigSettingsList);
  const int item = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (item < 0)
    return;
  EditRecord record;
  record.Key = itemText(list, item, 0, KeyLimit);
  record.Value = itemText(list, item, 1, ValueLimit);
  record.Settings = &Settings->ConfigSettings;
  // Decides in the dialog whether the key can be changed and whether it is checked.
  record.UserDefined = !IsSystemConfigKey(record.Key);
  if (!record.UserDefined) {
    record.AllowedValues = ConfigAllowedValues(record.Key);
    // A single allowed value offers no choice, so such a key is edited in the plain box.
    if (record.AllowedValues.size() <= 1)
      record.AllowedValues.clear();
  }
  // The dialog may replace record.Key, and the pair in the settings can be found only under the
  // key it had before.
  const std::u16string readKey = record.Key;
  if (DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(ConfigValueDialog), page,
                      EditSettingDlgProc, reinterpret_cast<LPARAM>(&record)) == 1)
    markChanged();
  // Reached after a cancel as well; the dialog has then set NewValue back to Value and left the
  // key alone, so the row's own texts are written back.
  const int pair = FindConfigPair(pairsOf(Settings->ConfigSettings), readKey);
  if (pair >= 0) {
    Settings->ConfigSettings[static_cast<size_t>(pair)].Value = HostText(record.NewValue.c_str());
    Settings->ConfigSettings[static_cast<size_t>(pair)].Key = HostText(record.Key.c_str());
  }
  const std::u16string shownKey = record.Key.substr(0, KeyLimit);
  ListView_SetItemText(list, item, 0, const_cast<wchar_t*>(Wide(shownKey)));
  ListView_SetItemText(list, item, 1, const_cast<wchar_t*>(Wide(record.NewValue)));
}

void WebFormConfigurationPage::addUserSetting() {
  HWND page = static_cast<HWND>(Window);
  EditRecord record;
  record.Adding = true;
  record.Settings = &Settings->ConfigSettings;
  if (DialogBoxParamW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(ConfigValueDialog), page,
                      EditSettingDlgProc, reinterpret_cast<LPARAM>(&record)) != 1)
    return;
  markChanged();
  // The dialog has already refused empty and duplicate keys, so the pair can be appended without
  // another search.
  Settings->ConfigSettings.push_back({HostText(record.Key.c_str()), HostText(record.NewValue.c_str())});
  HWND list = GetDlgItem(page, ConfigSettingsList);
  const int item = addRow(list, record.Key, record.NewValue);
  if (item >= 0) {
    // Index -1 addresses every row: the old selection is cleared first, so that the new row is the
    // only one selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

void WebFormConfigurationPage::deleteSelected() {
  HWND list = GetDlgItem(static_cast<HWND>(Window), ConfigSettingsList);
  const int item = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (item < 0)
    return;
  // The row number is no index into the settings, because the list leaves out the other kind of
  // key and ZVCurrentDir: row 0 may be pair 3. The search by key finds the right one.
  const int pair = FindConfigPair(pairsOf(Settings->ConfigSettings), itemText(list, item, 0, KeyLimit));
  if (pair < 0)
    return;
  Settings->ConfigSettings.erase(Settings->ConfigSettings.begin() + pair);
  ListView_DeleteItem(list, item);
  markChanged();
}

void WebFormConfigurationPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND page = static_cast<HWND>(Window);
  if (code == BN_CLICKED) {
    switch (id) {
      case ConfigEditButton:
        editSelected();
        updateButtons();
        break;
      case ConfigSystemRadio:
      case ConfigUserRadio: {
        const bool system = id == ConfigSystemRadio;
        fill(system);
        updateButtons();
        // Descriptions come from the system table, so the label and box are hidden in the user
        // view.
        ShowWindow(GetDlgItem(page, ConfigDescriptionLabel), system ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(page, ConfigDescriptionBox), system ? SW_SHOW : SW_HIDE);
        break;
      }
      case ConfigAddButton:
        addUserSetting();
        updateButtons();
        break;
      case ConfigDeleteButton:
        deleteSelected();
        updateButtons();
        break;
      default:
        break;
    }
  }
  // Runs for every command, including those handled above, so the base class sees them too.
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WebFormConfigurationPage::OnPageNotify(void* header) {
  const auto* notify = static_cast<NMHDR*>(header);
  // Whatever does not come from the list is treated as a notification of the property sheet.
  if (notify->idFrom != ConfigSettingsList) {
    // While the page is shown only its own explicit marking marks it changed.
    if (notify->code == static_cast<UINT>(PSN_SETACTIVE))
      TrackChanges = 0;
    else if (notify->code == static_cast<UINT>(PSN_KILLACTIVE))
      TrackChanges = 1;
    return 0;
  }
  // Sent on a double click or Enter; it does the same as the Edit button.
  if (notify->code == LVN_ITEMACTIVATE) {
    editSelected();
    updateButtons();
    return 1;
  }
  // Changes of a row's text arrive here too; only a state change, such as a new selection,
  // matters.
  if (notify->code == LVN_ITEMCHANGED && (reinterpret_cast<const NMLISTVIEW*>(header)->uChanged & LVIF_STATE)) {
    updateButtons();
    showDescription();
  }
  return 0;
}

// Nothing is left to store, since each edit, addition and deletion has already changed the
// settings.
std::int32_t WebFormConfigurationPage::SavePage() { return 1; }

INT_PTR CALLBACK WebFormConfigurationPage::EditSettingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the record; messages can arrive earlier, hence the tests
  // for it below.
  auto* record = reinterpret_cast<EditRecord*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // An exception must not unwind through the window system's callback, so it is caught here and
  // the dialog is closed with 0.
  try {
    if (message == WM_INITDIALOG) {
      initValueDialog(dialog, *reinterpret_cast<EditRecord*>(lParam));
      return FALSE;  // the focus was set
    }
    if (message == WM_COMMAND && record && LOWORD(wParam) == IDOK) {
      confirmValueDialog(dialog, *record);
      return TRUE;
    }
    if (message == WM_COMMAND && record && LOWORD(wParam) == IDCANCEL) {
      // editSelected stores NewValue whatever the result was, so a cancel must put the old value
      // there.
      record->NewValue = record->Value;
      EndDialog(dialog, 0);
      return TRUE;
    }
  } catch (...) {
    EndDialog(dialog, 0);
  }
  return FALSE;
}
