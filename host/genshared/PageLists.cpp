// The file choosers' memory and the list-view operations the property pages share.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <cwctype>
#include <mutex>
#include <string>

#include "host/ZVGBaseProperties.h"
#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

std::mutex lock;
// One folder for every page of the process, as the chooser of one page starts where another
// ended. Read through a per-thread copy so the answer stays valid while another thread sets it.
std::u16string& lastFolder() {
  // Callers hold lock for as long as they use the reference.
  static std::u16string folder;
  return folder;
}
// A pointer to it holds its text until the same thread calls GetLastFileOpenPath again.
thread_local char16_t lastFolderCopy[ZV_PATH_CHARS];

constexpr int kTextChars = 260;

bool sameIgnoringCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b))
      return false;
  // The loop stops at the shorter text's end, so "abc" against "abcd" compares the end with 'd'
  // and fails.
  return *a == *b;
}

int findIgnoringCase(HWND list, const wchar_t* text) {
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    wchar_t buffer[kTextChars] = {};
    ListView_GetItemText(list, i, 0, buffer, kTextChars);
    if (sameIgnoringCase(buffer, text))
      return i;
  }
  return -1;
}

}  // namespace

std::int32_t PropBasePage::LoadFileFilterString(ZVHINSTANCE instance, std::int32_t id, char16_t* buffer,
                                                std::int32_t size) {
  // A size of 1 would hand LoadStringW a length of 0, for which it stores a pointer to the
  // resource in the buffer instead of text.
  if (!buffer || size < 2)
    return 0;
  // Two characters stay free for the double end.
  int n = LoadStringW(static_cast<HINSTANCE>(instance), static_cast<UINT>(id), zv::wide(buffer), size - 1);
  if (n < 0)
    n = 0;
  // Turns a '|' separated filter into the zero separated form the file dialogs take. "Text|*.txt"
  // has 10 characters: the bar at 4 becomes zero, and zeros at 10 and 11 end the list. That needs
  // a size of at least 12, and the result is still 10.
  for (int i = 0; i < n; ++i)
    if (buffer[i] == u'|')
      buffer[i] = 0;
  buffer[n] = 0;
  buffer[n + 1 < size ? n + 1 : n] = 0;
  return n;
}

const char16_t* PropBasePage::GetLastFileOpenPath() {
  std::lock_guard<std::mutex> hold(lock);
  const size_t n = lastFolder().copy(lastFolderCopy, ZV_PATH_CHARS - 1);
  lastFolderCopy[n] = 0;
  return lastFolderCopy;
}

void PropBasePage::SetLastFileOpenPath(const char16_t* folder) {
  std::lock_guard<std::mutex> hold(lock);
  lastFolder() = folder ? folder : u"";
}

void PropBasePage::SetFileOpenDialogInitialDirectory(void* openFileName) {
  auto* dialog = static_cast<OPENFILENAMEW*>(openFileName);
  if (!dialog)
    return;
  const char16_t* folder = GetLastFileOpenPath();
  // The dialog borrows this thread's copy, so it should be shown before the thread asks for the
  // folder again. With no folder remembered, null leaves the choice to the dialog.
  dialog->lpstrInitialDir = *folder ? zv::wide(folder) : nullptr;
}

std::int32_t PropBasePage::GetTargetPath(char16_t* folder) { return ZVGenGetTargetFolder(nullptr, folder); }

std::int32_t PropBasePage::ResourceItemIsFolder(const char16_t* path) {
  if (!path || !*path)
    return 0;
  const size_t n = std::char_traits<char16_t>::length(path);
  // A closing backslash is enough, without asking the disk, so a folder that does not exist yet
  // counts too.
  return path[n - 1] == u'\\' || ZVGenIsFolder(path) ? 1 : 0;
}

std::int32_t PropBasePage::AddOneFileToListView(const char16_t* path, ZVHWND listWindow, std::int32_t image) {
  HWND list = static_cast<HWND>(listWindow);
  // A path already listed in any letter case is not added again, and gives 0 like a failed
  // insertion.
  if (!path || !*path || !list || findIgnoringCase(list, zv::wide(path)) >= 0)
    return 0;
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = ListView_GetItemCount(list);
  item.iImage = image;
  item.pszText = const_cast<wchar_t*>(zv::wide(path));
  return ListView_InsertItem(list, &item) >= 0 ? 1 : 0;
}

void PropBasePage::DeleteListViewSelectedItem(ZVHWND listWindow) {
  HWND list = static_cast<HWND>(listWindow);
  // Each search starts again from the top because a deletion moves later rows up: with rows 1 and
  // 2 selected, deleting 1 turns 2 into 1. A failed deletion must end the loop, or the same row
  // would be found forever.
  for (int i = ListView_GetNextItem(list, -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(list, -1, LVNI_SELECTED))
    if (!ListView_DeleteItem(list, i))
      break;
}

void PropBasePage::SetItemSelected(ZVHWND listWindow, const char16_t* text) {
  HWND list = static_cast<HWND>(listWindow);
  const int index = text ? findIgnoringCase(list, zv::wide(text)) : -1;
  if (index >= 0) {
    // Only this row's selected state is set; in a list allowing several selections the others
    // stay, unless UnSelectAllItems ran first.
    ListView_SetItemState(list, index, LVIS_SELECTED, LVIS_SELECTED);
    ListView_EnsureVisible(list, index, FALSE);
  }
}

void PropBasePage::UnSelectAllItems(ZVHWND listWindow) {
  // Index -1 addresses every row, and the mask limits the change to the selected state, so the
  // focus stays.
  ListView_SetItemState(static_cast<HWND>(listWindow), -1, 0, LVIS_SELECTED);
}
