/*
 * Fills two list views, one of the target's libraries with check boxes and one of Win32 DLL paths,
 * and reads them back into the settings. The rows themselves are the working state: adding,
 * deleting and checking change only the lists until SavePage replaces both stored lists. Edits
 * notify the sheet and mark the page dirty, while the changes made during loading are held back by
 * the Loaded flag.
 */
#include "WinFrmLibraryPage.h"

#include <commctrl.h>
#include <commdlg.h>

#include "TargetLibraries.h"
#include "ResourceChoice.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 395;
constexpr std::int32_t kDialog = 134;
constexpr int kLibraries = 1189;
constexpr int kDlls = 1190;
constexpr int kAdd = 1191;
constexpr int kDelete = 1192;
constexpr int kSelectAll = 1137;
constexpr int kUnselectAll = 1152;
constexpr DWORD kFileBufferChars = 32768;
// One text column is read back into this many characters, NUL included. WinFrmChosenFiles drops
// paths of 260 characters or more, so a chosen DLL is read back whole.
constexpr int kRowChars = 260;

}  // namespace

WinFrmLibraryPage::WinFrmLibraryPage(ZVIWinFrmGeneratorImpl* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, kDialog, kHelpNumber, settings), Owner(generator) {}

// Appends a row unless the same text is already there. A repeated text leaves the existing row
// untouched, its check mark included.
void WinFrmLibraryPage::AddRow(int listId, const std::u16string& text, bool checked) const {
  HWND list = GetDlgItem(Page(), listId);
  LVFINDINFOW find{};
  find.flags = LVFI_STRING;
  find.psz = zv::wide(text.c_str());
  if (ListView_FindItem(list, -1, &find) >= 0)
    return;  // a text is listed once
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = ListView_GetItemCount(list);
  item.pszText = const_cast<wchar_t*>(zv::wide(text.c_str()));
  // The check mark goes to the row the control reports, which in a sorted list need not be the
  // requested one.
  int row = ListView_InsertItem(list, &item);
  if (checked)
    ListView_SetCheckState(list, row, TRUE);
}

// Collects the row texts in display order, either all of them or only the checked ones.
std::vector<std::u16string> WinFrmLibraryPage::Rows(int listId, bool checkedOnly) const {
  HWND list = GetDlgItem(Page(), listId);
  std::vector<std::u16string> rows;
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    if (checkedOnly && !ListView_GetCheckState(list, i))
      continue;
    wchar_t text[kRowChars] = {};
    ListView_GetItemText(list, i, 0, text, kRowChars);
    rows.push_back(zv::u16string(text));
  }
  return rows;
}

std::int32_t WinFrmLibraryPage::LoadPage() {
  HWND libraries = GetDlgItem(Page(), kLibraries);
  HWND dlls = GetDlgItem(Page(), kDlls);
  // The check box style has to be on before any check state is set, since it supplies the state
  // images that hold the marks. Passing the style as its own mask leaves the other extended styles
  // alone.
  ListView_SetExtendedListViewStyleEx(libraries, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  ListView_SetExtendedListViewStyleEx(dlls, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
  FullWidthColumn(kLibraries);
  FullWidthColumn(kDlls);
  for (const std::u16string& library : TargetLibraries(Settings->Session)) {
    // The row shows the quoted form, or the plain name if quoting gives null. SavePage stores row
    // texts, so the stored names looked up below are in this same form.
    const char16_t* shown = ZVGenQuotePath(library.c_str());
    AddRow(kLibraries, shown ? shown : library, false);
  }
  // Stored names only check rows that exist. One that is not found gets no row, so the next save
  // drops it.
  for (const std::u16string& stored : Settings->ZVLibraryFiles) {
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = zv::wide(stored.c_str());
    int row = ListView_FindItem(libraries, -1, &find);
    if (row >= 0)
      ListView_SetCheckState(libraries, row, TRUE);
  }
  ListView_SetColumnWidth(libraries, 0, LVSCW_AUTOSIZE);
  for (const std::u16string& dll : Settings->Win32LibraryFiles)
    AddRow(kDlls, dll, false);
  ListView_SetColumnWidth(dlls, 0, LVSCW_AUTOSIZE);
  // Set after the rows are filled and checked: those steps raise the same change notices as a
  // user's click, and would otherwise mark an untouched page dirty.
  Loaded = true;
  // A stored library that is no longer the target's is reported; applying stores the list without it.
  std::vector<CZV_String> stored;
  for (const std::u16string& library : Settings->ZVLibraryFiles)
    stored.emplace_back(library.c_str());
  if (Owner && !Owner->GetLibraryList(static_cast<std::int32_t>(stored.size()), stored.data(), true))
    SetDirty();
  return 1;
}

void WinFrmLibraryPage::AddDlls() {
  // Zeroed so that the dialog starts without a file name, and large because every selected name
  // comes back in it.
  std::vector<wchar_t> buffer(kFileBufferChars, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Page();
  dialog.lpstrFilter = L"Win32 DLL Files (*.dll)\0*.dll\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = kFileBufferChars;
  dialog.lpstrTitle = L"Select Win32 Dynamic Library Files";
  dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!ZVGetOpenFileName(&dialog))
    return;
  // "C:\lib", NUL, "a.dll", NUL, "b.dll" adds the rows "C:\lib\a.dll" and "C:\lib\b.dll".
  for (const std::u16string& path : WinFrmChosenFiles(std::u16string_view(zv::u16(buffer.data()), buffer.size())))
    AddRow(kDlls, path, false);
  ListView_SetColumnWidth(GetDlgItem(Page(), kDlls), 0, LVSCW_AUTOSIZE);
  Changed();
  SetDirty();
}

void WinFrmLibraryPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  if (code == BN_CLICKED) {
    HWND libraries = GetDlgItem(Page(), kLibraries);
    HWND dlls = GetDlgItem(Page(), kDlls);
    switch (id) {
      case kAdd:
        AddDlls();
        SetFocus(dlls);
        break;
      case kDelete:
        // Runs from the last row up, because deleting a row moves the later ones down by one
        // index. Going forward, removing row 1 would put the old row 2 in its place and skip it.
        for (int row = ListView_GetItemCount(dlls) - 1; row >= 0; --row)
          if (ListView_GetItemState(dlls, row, LVIS_SELECTED))
            ListView_DeleteItem(dlls, row);
        ListView_SetColumnWidth(dlls, 0, LVSCW_AUTOSIZE);
        Changed();
        SetDirty();
        break;
      case kSelectAll:
      case kUnselectAll:
        // Each row whose mark really changes raises a notice that reaches OnPageNotify, and that
        // is where the page becomes dirty. Hence only the sheet is told here.
        for (int row = 0; row < ListView_GetItemCount(libraries); ++row)
          ListView_SetCheckState(libraries, row, id == kSelectAll);
        Changed();
        break;
      default:
        break;
    }
  }
  PropBasePage::OnCommand(code, id, control);
}

// Reacts to state changes of rows in either list. The notification code is tested before uChanged
// is read, since other notices need not carry the NMLISTVIEW fields.
std::intptr_t WinFrmLibraryPage::OnPageNotify(void* header) {
  const auto* notice = static_cast<const NMLISTVIEW*>(header);
  if (!notice || notice->hdr.code != LVN_ITEMCHANGED || !(notice->uChanged & LVIF_STATE))
    return 0;
  // The check mark is held in the state image bits: unchecked is 0x1000 and checked 0x2000, so a
  // toggle gives 0x3000 after the XOR. Selecting or focusing a row leaves these bits equal and is
  // ignored.
  if (notice->hdr.idFrom == kLibraries && Loaded &&
      ((notice->uOldState ^ notice->uNewState) & LVIS_STATEIMAGEMASK)) {
    Changed();
    SetDirty();
  } else if (notice->hdr.idFrom == kDlls) {
    // Delete follows the selection, so it can be pressed only while at least one DLL row is
    // selected.
    EnableWindow(GetDlgItem(Page(), kDelete), ListView_GetSelectedCount(GetDlgItem(Page(), kDlls)) > 0);
  }
  return 0;
}

// Both stored lists are replaced as a whole: libraries by the checked rows, DLLs by every row.
std::int32_t WinFrmLibraryPage::SavePage() {
  Settings->ZVLibraryFiles = Rows(kLibraries, true);
  Settings->Win32LibraryFiles = Rows(kDlls, false);
  return 1;
}
