/*
 * Fills and edits the path lists of the pages and runs the file dialogs that feed them. Chosen
 * files go in one by one at the position PathInsertPosition gives, while MergePathsIntoList
 * appends a whole batch at the end. Both ways select the paths concerned, whether new or already
 * listed. AddChosenFilesToList marks the page changed itself; after a merge the caller learns from
 * the result whether there were new paths.
 */
#include "PageLists.h"

#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>

#include "ChosenFiles.h"
#include "ModuleInstance.h"
#include "ModuleText.h"
#include "PathListOrder.h"
#include "ListResources.h"
#include "ZvrImport.h"
#include "host/ZVGBaseProperties.h"
#include "host/hostshared.h"

namespace {

constexpr int PathLimit = 259;
constexpr DWORD ChooserChars = 32768;

// Renames the chooser's OK button (of the hook's parent, the explorer dialog) to "Select".
UINT_PTR CALLBACK selectButtonHook(HWND hook, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG)
    SetDlgItemTextW(GetParent(hook), IDOK, Wide(ModuleText(SelectButtonText)));
  // Zero leaves the message to the dialog's own handling.
  return 0;
}

}  // namespace

std::vector<std::u16string> ListTexts(HWND list) {
  std::vector<std::u16string> texts;
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    wchar_t buffer[PathLimit + 1] = {};
    ListView_GetItemText(list, i, 0, buffer, PathLimit + 1);
    texts.emplace_back(reinterpret_cast<const char16_t*>(buffer));
  }
  return texts;
}

// Answers the new row's index, or -1 when PathInsertPosition gives no place or the list refuses
// the row.
int InsertPathItem(const std::u16string& path, HWND list) {
  const int position = PathInsertPosition(ListTexts(list), path);
  if (position < 0)
    return -1;
  LVITEMW item{};
  // LVIF_PARAM with the zeroed item starts the row with item data 0, which the check column shows
  // as unchecked.
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = position;
  item.iImage = IsFolderPath(path) ? 0 : 1;
  item.pszText = const_cast<wchar_t*>(Wide(path));
  return ListView_InsertItem(list, &item);
}

int FindListItem(HWND list, const std::u16string& text) {
  LVFINDINFOW find{};
  find.flags = LVFI_STRING;
  find.psz = Wide(text);
  return ListView_FindItem(list, -1, &find);
}

LPARAM ItemParam(HWND list, int index) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // A row that does not exist reads as 0, the same as an unchecked one.
  return ListView_GetItem(list, &item) ? item.lParam : 0;
}

void SetItemParam(HWND list, int index, LPARAM value) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = value;
  ListView_SetItem(list, &item);
}

// The row is found by its text, so the caller needs no index; a text not in the list changes
// nothing.
void SetListItemParamByText(HWND list, const std::u16string& text, bool flag) {
  const int index = FindListItem(list, text);
  if (index >= 0)
    SetItemParam(list, index, flag ? 1 : 0);
}

void PrepareOneColumnList(HWND list) {
  // The style is passed as the mask too, so the list's other extended styles stay as they are.
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
  RECT client{};
  GetClientRect(list, &client);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = client.right - client.left;
  ListView_InsertColumn(list, 0, &column);
}

std::optional<std::vector<std::u16string>> ChooseFiles(HWND page, int titleId, int filterId, DWORD filterIndex) {
  char16_t filter[1024] = {};
  PropBasePage::LoadFileFilterString(ModuleInstance, filterId, filter, 1024);
  const std::u16string title = ModuleText(titleId, 79);
  // One buffer takes the folder and all chosen names, so it is far larger than a single path
  // needs.
  std::vector<wchar_t> result(ChooserChars, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = page;
  dialog.hInstance = static_cast<HINSTANCE>(ModuleInstance);
  dialog.lpstrFilter = reinterpret_cast<const wchar_t*>(filter);
  dialog.nFilterIndex = filterIndex;
  dialog.lpstrFile = result.data();
  dialog.nMaxFile = ChooserChars;
  dialog.lpstrTitle = Wide(title);
  dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ENABLESIZING;
  dialog.lpfnHook = selectButtonHook;
  PropBasePage::SetFileOpenDialogInitialDirectory(&dialog);
  // Cancelling and a dialog error both end here, and the remembered folder stays as it was.
  if (!ZVGetOpenFileName(&dialog))
    return std::nullopt;
  // The length is given because the answer holds zero characters inside; built from the pointer
  // alone, the string would end after the folder and lose the names.
  const std::u16string answer(reinterpret_cast<const char16_t*>(result.data()), result.size());
  std::vector<std::u16string> paths = ChosenFilePaths(answer);
  // Several files: the dialog's first string is their folder; one file: its path cut before
  // its last backslash.
  std::u16string folder(reinterpret_cast<const char16_t*>(result.data()));
  if (paths.size() <= 1) {
    const size_t slash = folder.rfind(u'\\');
    folder = slash == std::u16string::npos ? std::u16string() : folder.substr(0, slash);
  }
  PropBasePage::SetLastFileOpenPath(folder.c_str());
  return paths;
}

// `file` must have room for 260 characters and hold a null-terminated text on entry: the dialog
// shows it as the proposed name and writes the choice over it.
bool ChooseOneFile(HWND page, bool save, const OneFileChoice& choice, wchar_t* file) {
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = page;
  dialog.lpstrFilter = choice.Filter;
  dialog.lpstrFile = file;
  dialog.nMaxFile = 260;
  dialog.lpstrTitle = Wide(choice.Title);
  dialog.lpstrDefExt = choice.Extension;
  dialog.Flags = choice.Flags;
  dialog.lpstrInitialDir = choice.Folder;
  return (save ? ZVGetSaveFileName(&dialog) : ZVGetOpenFileName(&dialog)) != 0;
}

void AddChosenFilesToList(PropBasePage& page, HWND list, int titleId, int filterId) {
  HWND window = static_cast<HWND>(page.Window);
  if (const auto chosen = ChooseFiles(window, titleId, filterId)) {
    // Index -1 means every row. The old selection goes only once files are chosen, so cancelling
    // keeps it.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (const std::u16string& path : *chosen) {
      // Only a row really inserted marks the page as changed. A path that was refused is still
      // looked up below and selected if the list has it.
      if (InsertPathItem(path, list) >= 0) {
        TellSheetChanged(window);
        page.SetDirty();
      }
      const int index = FindListItem(list, path);
      if (index >= 0)
        ListView_SetItemState(list, index, LVIS_SELECTED, LVIS_SELECTED);
    }
  }
  ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
  SetFocus(list);
}

void DeleteSelectedPaths(PropBasePage& page, HWND list) {
  PropBasePage::DeleteListViewSelectedItem(list);
  // The longest path may be among those deleted, so the width is fitted again.
  ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
  TellSheetChanged(static_cast<HWND>(page.Window));
  page.SetDirty();
}

void FollowSelection(HWND page, int deleteId, HWND list) {
  EnableWindow(GetDlgItem(page, deleteId), ListView_GetSelectedCount(list) > 0);
}

// While this object lives, `busy` is true and the list works without the given subclass, so a run
// of selection changes does not pass through it. The flag is held by reference and must outlive
// the object.
SelectionBatch::SelectionBatch(bool& busy, HWND page, int deleteId, HWND list, SUBCLASSPROC subclass,
                               UINT_PTR subclassId)
    : busy_(busy), page_(page), deleteId_(deleteId), list_(list), subclass_(subclass), subclassId_(subclassId) {
  busy_ = true;
  // Records whether the subclass was there, so that the destructor does not install one the list
  // never had.
  subclassed_ = RemoveWindowSubclass(list_, subclass_, subclassId_) != FALSE;
}

SelectionBatch::~SelectionBatch() {
  // The subclass returns with reference data 0, so it must not depend on another value. The button
  // is brought up to date last, once for the whole batch.
  if (subclassed_)
    SetWindowSubclass(list_, subclass_, subclassId_, 0);
  busy_ = false;
  FollowSelection(page_, deleteId_, list_);
}

void TellSheetChanged(HWND page) { PropSheet_Changed(GetParent(page), page); }

void InsertTitledColumn(HWND list, int index, int titleId, int width) {
  const std::u16string title = ModuleText(titleId);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(Wide(title));
  column.cx = width;
  ListView_InsertColumn(list, index, &column);
}

bool MergePathsIntoList(HWND list, const std::vector<std::u16string>& paths, int folderImage, int fileImage,
                        FolderImageRule rule) {
  // Selected holds indexes into the texts read here. They are used before any row is added, so
  // they still point at the same rows.
  const ZvrListMerge merge = MergeIntoList(ListTexts(list), paths);
  for (size_t at : merge.Selected)
    ListView_SetItemState(list, static_cast<int>(at), LVIS_SELECTED, LVIS_SELECTED);
  // With nothing added, the view scrolls to the last path that was already listed.
  int last = merge.Selected.empty() ? -1 : static_cast<int>(merge.Selected.back());
  // One message per row: every message to a subclassed list passes its subclass chain, which
  // under Wine asks the window manager for the chain each time.
  int end = ListView_GetItemCount(list);
  // Room for every new row at once: the list's tables grow once, not a little every few rows.
  if (!merge.Added.empty())
    ListView_SetItemCountEx(list, end + static_cast<int>(merge.Added.size()), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  for (const std::u16string& path : merge.Added) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item.iItem = end;
    // Without the host's test the spelling decides: "C:\res\" gets the folder image, "C:\res" the
    // file image.
    const bool folder = rule == FolderImageRule::HostTest ? PropBasePage::ResourceItemIsFolder(path.c_str()) != 0
                                                          : !path.empty() && path.back() == u'\\';
    item.iImage = folder ? folderImage : fileImage;
    item.state = item.stateMask = LVIS_SELECTED;
    item.pszText = const_cast<wchar_t*>(Wide(path));
    const int at = ListView_InsertItem(list, &item);
    if (at >= 0) {
      last = at;
      // The next row follows the index the list really gave: with 5 rows the first path goes in at
      // 5 and the next at 6. After a failed insert the next path takes the same place.
      end = at + 1;
    }
  }
  if (last >= 0)
    ListView_EnsureVisible(list, last, FALSE);
  // Tells whether the merge found new paths, not whether each row went in.
  return !merge.Added.empty();
}
