/*
 * Runs the shell's folder dialog and copies the confirmed path out. The caller's texts are
 * gathered in a BrowseTexts on the stack, and its address travels through lParam to the callback,
 * which works while the modal dialog is open. The callback sets the caption and start folder once,
 * then switches OK on or off at each selection change. The shell hands back item lists, which are
 * converted to paths and then freed here.
 */
#include "ResourceDirectoryBrowser.h"

#include <shlobj.h>

#include <string>

#include "PageStrings.h"
#include "ResourceChoice.h"
#include "zv/wtext.h"

namespace {

struct BrowseTexts {
  std::wstring Title, Initial, Excluded, SecondExcluded;
};

// Turns a null argument into an empty string, so the callback needs no null checks; an empty
// exclusion excludes nothing.
std::wstring textOr(const wchar_t* text) { return text ? text : L""; }

int CALLBACK ResourceDirectoryBrowseProc(HWND window, UINT message, LPARAM parameter, LPARAM data) {
  const auto* texts = reinterpret_cast<const BrowseTexts*>(data);
  if (message == BFFM_INITIALIZED) {
    // BROWSEINFO has no field for the window caption, its lpszTitle being the prompt above the
    // tree, so the caption is set once the window exists.
    SetWindowTextW(window, texts->Title.c_str());
    if (!texts->Initial.empty()) {
      SendMessageW(window, BFFM_SETEXPANDED, TRUE, reinterpret_cast<LPARAM>(texts->Initial.c_str()));
      SendMessageW(window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(texts->Initial.c_str()));
    }
  } else if (message == BFFM_SELCHANGED) {
    wchar_t path[MAX_PATH] = {};
    // Items without a file system path, such as virtual folders, fail the conversion and so leave
    // OK disabled.
    bool ok = SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(parameter), path) &&
              WinFrmResourceFolderSelectable(zv::u16(path), zv::u16string(texts->Excluded),
                                             zv::u16string(texts->SecondExcluded));
    SendMessageW(window, BFFM_ENABLEOK, 0, ok ? 1 : 0);
  }
  return 0;
}

}  // namespace

bool BrowseForResourceDirectory(wchar_t* result, const wchar_t* excluded, HWND owner, const wchar_t* initial,
                                const wchar_t* root, const wchar_t* secondExcluded) {
  if (!result)
    return false;
  PIDLIST_ABSOLUTE rootItem = nullptr;
  if (root && root[0]) {
    std::wstring rootPath = std::wstring(root).substr(0, MAX_PATH - 1);
    IShellFolder* desktop = nullptr;
    if (SUCCEEDED(SHGetDesktopFolder(&desktop))) {
      // ParseDisplayName takes a writable string, hence the local copy. If parsing fails, rootItem
      // stays null and the dialog is rooted at the desktop.
      desktop->ParseDisplayName(nullptr, nullptr, &rootPath[0], nullptr, &rootItem, nullptr);
      desktop->Release();
    }
  }
  BrowseTexts texts{zv::wide(u"" WINFRM_TEXT_RESOURCE_FOLDER_TITLE), textOr(initial), textOr(excluded), textOr(secondExcluded)};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pidlRoot = rootItem;
  info.lpszTitle = zv::wide(u"" WINFRM_TEXT_RESOURCE_FOLDER_PROMPT);
  info.ulFlags = BIF_DONTGOBELOWDOMAIN | BIF_NONEWFOLDERBUTTON;
  info.lpfn = ResourceDirectoryBrowseProc;
  info.lParam = reinterpret_cast<LPARAM>(&texts);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  bool ok = false;
  if (chosen) {
    wchar_t path[MAX_PATH] = {};
    ok = SHGetPathFromIDListW(chosen, path) != FALSE;
    // The result is written only on success, so after a cancel the caller's buffer is as it was.
    // It must have room for MAX_PATH characters.
    if (ok)
      lstrcpynW(result, path, MAX_PATH);
    CoTaskMemFree(chosen);
  }
  if (rootItem)
    CoTaskMemFree(rootItem);
  return ok;
}
