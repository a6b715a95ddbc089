/*
 * Shows the target's libraries with check boxes beside a plain list of DLL paths, and rebuilds
 * both settings lists from the controls on save. LoadPage sets Loaded only after filling and
 * checking, so OnPageNotify ignores the notifications that filling causes. From then on a changed
 * check box marks the page dirty and tells the sheet, while changes in the DLL list only drive the
 * Delete button.
 */
#include "WebFormZVLibraryPage.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "HostText.h"
#include "common/pages/PageLists.h"
#include "TargetLibraries.h"
#include "PageResources.h"
#include "ZVIWebformGeneratorImpl.h"

namespace {

constexpr int LibraryHelpNumber = 391;
// A list view draws state image 1 as an empty box and 2 as a checked one. The macro shifts the
// index into bits 12 to 15, giving 0x2000 here and 0x1000 for the unchecked state.
constexpr UINT CheckedState = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT UncheckedState = INDEXTOSTATEIMAGEMASK(1);

// The mask limits the change to the check box, so selection and focus stay as they are.
void setAllStates(HWND list, UINT state) {
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i)
    ListView_SetItemState(list, i, state, LVIS_STATEIMAGEMASK);
}

}  // namespace

WebFormZVLibraryPage::WebFormZVLibraryPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormLibraryDialog, LibraryHelpNumber, settings) {}

std::int32_t WebFormZVLibraryPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  HWND libraries = GetDlgItem(page, LibraryList);
  PrepareOneColumnList(libraries);
  // Must come before the stored libraries are checked below, since this style gives the items
  // their check boxes.
  ListView_SetExtendedListViewStyle(libraries, LVS_EX_CHECKBOXES);
  for (const std::u16string& library : TargetLibraries(Settings->Session))
    InsertPathItem(library, libraries);
  for (const CZV_String& stored : Settings->ZVLibraryFiles) {
    // A stored library that the target no longer lists is passed over, so the next save drops it
    // from the settings.
    const int item = FindListItem(libraries, TextOf(stored));
    if (item >= 0)
      ListView_SetItemState(libraries, item, CheckedState, LVIS_STATEIMAGEMASK);
  }
  ListView_SetColumnWidth(libraries, 0, LVSCW_AUTOSIZE);
  HWND dlls = GetDlgItem(page, LibraryDllList);
  PrepareOneColumnList(dlls);
  for (const CZV_String& dll : Settings->Win32DllFiles)
    InsertPathItem(TextOf(dll), dlls);
  ListView_SetColumnWidth(dlls, 0, LVSCW_AUTOSIZE);
  Loaded = 1;
  auto* generator = static_cast<ZVIWebformGeneratorImpl*>(Generator);
  // When the generator answers false for the stored selection, the page counts as changed without
  // any action by the user.
  if (!Settings->ZVLibraryFiles.empty() &&
      !generator->GetLibraryList(static_cast<std::int32_t>(Settings->ZVLibraryFiles.size()),
                                 Settings->ZVLibraryFiles.data(), true))
    SetDirty();
  return 1;
}

void WebFormZVLibraryPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND page = static_cast<HWND>(Window);
  if (id == LibraryAddButton && code == BN_CLICKED) {
    AddChosenFilesToList(*this, GetDlgItem(page, LibraryDllList), LibraryDllTitle, LibraryDllFilter);
  } else if (id == LibraryDeleteButton && code == BN_CLICKED) {
    DeleteSelectedPaths(*this, GetDlgItem(page, LibraryDllList));
  } else if (id == LibrarySelectAllButton || id == LibraryUnselectAllButton) {
    setAllStates(GetDlgItem(page, LibraryList), id == LibrarySelectAllButton ? CheckedState : UncheckedState);
    // Boxes that really change also come back through OnPageNotify; this call tells the sheet even
    // when all of them already had the wanted state.
    TellSheetChanged(page);
  }
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WebFormZVLibraryPage::OnPageNotify(void* header) {
  const auto* notify = static_cast<NMHDR*>(header);
  if (!Loaded || notify->code != LVN_ITEMCHANGED)
    return 0;
  // The header may be read as this larger structure only because the code above is known to be
  // LVN_ITEMCHANGED.
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (!(change->uChanged & LVIF_STATE))
    return 0;
  HWND page = static_cast<HWND>(Window);
  // The XOR keeps the bits that differ: 0x1000 to 0x2000 gives 0x3000, a toggled box, while a mere
  // selection change gives 0 under the mask.
  if (notify->idFrom == LibraryList && ((change->uOldState ^ change->uNewState) & LVIS_STATEIMAGEMASK)) {
    TellSheetChanged(page);
    SetDirty();
  } else if (notify->idFrom == LibraryDllList) {
    // One notification speaks for one item, so the list is asked for its total: deselecting one of
    // two rows must leave Delete enabled.
    EnableWindow(GetDlgItem(page, LibraryDeleteButton), ListView_GetSelectedCount(GetDlgItem(page, LibraryDllList)) > 0);
  }
  return 0;
}

std::int32_t WebFormZVLibraryPage::SavePage() {
  HWND page = static_cast<HWND>(Window);
  HWND libraries = GetDlgItem(page, LibraryList);
  // Both lists are emptied before being refilled, or each save would append the same names again.
  Settings->ClearZVLibraryFiles();
  const std::vector<std::u16string> names = ListTexts(libraries);
  // The index serves both the text and the row, which relies on ListTexts giving one text per row
  // in row order.
  for (size_t i = 0; i < names.size(); ++i)
    if ((ListView_GetItemState(libraries, static_cast<int>(i), LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) !=
        UncheckedState)
      Settings->ZVLibraryFiles.push_back(HostText(names[i].c_str()));
  Settings->ClearWin32DllFiles();
  for (const std::u16string& dll : ListTexts(GetDlgItem(page, LibraryDllList)))
    Settings->Win32DllFiles.push_back(HostText(dll.c_str()));
  return 1;
}
