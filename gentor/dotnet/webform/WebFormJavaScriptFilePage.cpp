/*
 * Edits a project's list of JavaScript files in a one-column list view. LoadPage copies
 * Settings->JavaScriptFiles into the list, the Add and Delete buttons change only the list, and
 * SavePage writes the rows back. Between load and save the control is therefore the working copy,
 * and Settings keeps its old value. Rows enter through addPath, which refuses duplicates.
 */
#include "WebFormJavaScriptFilePage.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "ChosenFiles.h"
#include "HostText.h"
#include "ModuleInstance.h"
#include "PathListOrder.h"
#include "WebFormPageResources.h"

namespace {

constexpr int JavaScriptHelpNumber = 392;
// Characters without the terminator: buffers hold one more, and listTexts cuts a longer row to
// this length.
constexpr int PathLimit = 259;

std::wstring resourceText(int id) {
  // The buffer starts zeroed, so an id that loads nothing gives an empty string.
  wchar_t buffer[1024] = {};
  LoadStringW(static_cast<HINSTANCE>(ModuleInstance), static_cast<UINT>(id), buffer, 1024);
  return buffer;
}

std::vector<std::u16string> listTexts(HWND list) {
  std::vector<std::u16string> texts;
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    wchar_t buffer[PathLimit + 1] = {};
    ListView_GetItemText(list, i, 0, buffer, PathLimit + 1);
    texts.emplace_back(reinterpret_cast<const char16_t*>(buffer));
  }
  return texts;
}

// Adds the path unless listed (ignoring case); the list sorts it in. The index, or -1.
int addPath(HWND list, const std::u16string& path) {
  if (FindPathIndex(listTexts(list), path) >= 0)
    return -1;
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = ListView_GetItemCount(list);
  // Image 0 marks a folder, image 1 anything else.
  item.iImage = IsFolderPath(path) ? 0 : 1;
  item.pszText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(path.c_str()));
  return ListView_InsertItem(list, &item);
}

int findText(HWND list, const std::u16string& path) {
  LVFINDINFOW find{};
  find.flags = LVFI_STRING;
  find.psz = reinterpret_cast<const wchar_t*>(path.c_str());
  return ListView_FindItem(list, -1, &find);
}

}  // namespace

WebFormJavaScriptFilePage::WebFormJavaScriptFilePage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormJavaScriptDialog, JavaScriptHelpNumber, settings) {}

std::int32_t WebFormJavaScriptFilePage::LoadPage() {
  HWND list = GetDlgItem(static_cast<HWND>(Window), JavaScriptList);
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
  RECT client{};
  GetClientRect(list, &client);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = client.right - client.left;
  ListView_InsertColumn(list, 0, &column);
  // Entries without text are skipped and repeated paths refused, so the next SavePage no longer
  // stores them.
  for (const CZV_String& file : Settings->JavaScriptFiles)
    if (file.GetText())
      addPath(list, file.GetText());
  // Autosizing fits the longest row, so it has to follow the inserts.
  ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
  return 1;
}

void WebFormJavaScriptFilePage::addFiles() {
  HWND page = static_cast<HWND>(Window);
  HWND list = GetDlgItem(page, JavaScriptList);
  std::wstring filter = resourceText(JavaScriptChooserFilter);
  // The dialog wants parts separated by NULs and a double NUL at the end. A resource text of
  // "A|*.a|" becomes A, NUL, *.a, NUL, and c_str() supplies the last NUL.
  for (wchar_t& c : filter)
    if (c == L'|')
      c = L'\0';
  const std::wstring title = resourceText(JavaScriptChooserTitle);
  // With multiple selection this one buffer receives the folder and all chosen names, hence far
  // more room than one path needs.
  std::vector<wchar_t> result(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = page;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = result.data();
  dialog.nMaxFile = static_cast<DWORD>(result.size());
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileNameW(&dialog)) {
    // Index -1 addresses all rows: the old selection is cleared so that the files chosen now end
    // up selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    // Built with an explicit length because the answer contains NULs between its parts; a plain C
    // string would stop at the first.
    const std::u16string answer(reinterpret_cast<const char16_t*>(result.data()), result.size());
    for (const std::u16string& path : ChosenFilePaths(answer)) {
      if (addPath(list, path) >= 0) {
        PropSheet_Changed(GetParent(page), page);
        SetDirty();
      }
      // Searched by text even when addPath refused the path, so a file that was already listed
      // gets selected too.
      const int index = findText(list, path);
      if (index >= 0)
        ListView_SetItemState(list, index, LVIS_SELECTED, LVIS_SELECTED);
    }
  }
  ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
  SetFocus(list);
}

void WebFormJavaScriptFilePage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND page = static_cast<HWND>(Window);
  HWND list = GetDlgItem(page, JavaScriptList);
  if (id == JavaScriptAddButton && code == BN_CLICKED) {
    addFiles();
  } else if (id == JavaScriptDeleteButton && code == BN_CLICKED) {
    // Each deletion moves the later rows up, so the search restarts at -1 instead of going on from
    // i.
    for (int i = ListView_GetNextItem(list, -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(list, -1, LVNI_SELECTED))
      ListView_DeleteItem(list, i);
    ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
    PropSheet_Changed(GetParent(page), page);
    SetDirty();
  }
  PropBasePage::OnCommand(code, id, control);
}

// The Delete button follows the selection: it is enabled only while at least one row is selected.
std::intptr_t WebFormJavaScriptFilePage::OnPageNotify(void* header) {
  auto* notify = static_cast<NMHDR*>(header);
  if (notify->idFrom == JavaScriptList && notify->code == LVN_ITEMCHANGED &&
      (reinterpret_cast<NMLISTVIEW*>(header)->uChanged & LVIF_STATE)) {
    HWND list = GetDlgItem(static_cast<HWND>(Window), JavaScriptList);
    EnableWindow(GetDlgItem(static_cast<HWND>(Window), JavaScriptDeleteButton), ListView_GetSelectedCount(list) > 0);
  }
  return 0;
}

// Replaces the stored list as a whole, in the order the rows are shown.
std::int32_t WebFormJavaScriptFilePage::SavePage() {
  Settings->ClearJavaScriptFiles();
  for (const std::u16string& path : listTexts(GetDlgItem(static_cast<HWND>(Window), JavaScriptList)))
    Settings->JavaScriptFiles.push_back(HostText(path.c_str()));
  return 1;
}
