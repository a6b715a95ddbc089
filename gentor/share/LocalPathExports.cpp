// The full local path test and the resource folder chooser, for the property pages and Quillon.
#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string>

#include "FrameworkStrings.h"
#include "LocalPathRule.h"
#include "ModuleInstance.h"
#include "ScriptExports.h"
#include "ScriptReturn.h"
#include "host/hostshared.h"
#include "host/hostvm.h"
#include "zv/barrier.h"
#include "zv/wtext.h"

namespace {

constexpr int kPathChars = MAX_PATH;
constexpr int kTextChars = 512;

// A text from the string table of the deliverable this code is linked into, cut at 511 characters;
// empty when the id is not there.
std::wstring moduleText(UINT id) {
  wchar_t text[kTextChars] = {};
  LoadStringW(static_cast<HINSTANCE>(ModuleInstance), id, text, kTextChars);
  return text;
}

// True for a letter followed by a colon, as in "C:"; a network path such as "\\server\share" fails
// at its first character.
bool looksLikeDrivePath(const wchar_t* path) {
  return path && wcslen(path) >= 2 && iswalpha(path[0]) && path[1] == L':';
}

// What the dialog's callback needs, reached through BROWSEINFOW's lParam. The folder is borrowed
// from the caller, so both must last until the dialog closes.
struct BrowseStart {
  const wchar_t* folder;
  std::wstring caption;
};

// Prepares the dialog once it exists, then judges each selection, so that OK can be pressed only
// on a folder with a drive path.
int CALLBACK browseEvents(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
  auto* start = reinterpret_cast<BrowseStart*>(data);
  if (message == BFFM_INITIALIZED) {
    // BROWSEINFOW's lpszTitle is the text above the tree, so the window caption has to be set
    // here.
    SetWindowTextW(dialog, start->caption.c_str());
    if (start->folder && start->folder[0]) {
      SendMessageW(dialog, BFFM_SETEXPANDED, TRUE, reinterpret_cast<LPARAM>(start->folder));
      SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(start->folder));
    }
  } else if (message == BFFM_SELCHANGED) {
    wchar_t path[kPathChars] = {};
    // Virtual folders have no file system path: SHGetPathFromIDListW fails for them and OK is
    // greyed.
    bool usable = SHGetPathFromIDListW(reinterpret_cast<LPCITEMIDLIST>(lParam), path) && looksLikeDrivePath(path);
    // BFFM_ENABLEOK takes the new state in lParam; wParam is unused.
    SendMessageW(dialog, BFFM_ENABLEOK, 0, usable ? TRUE : FALSE);
  }
  return 0;
}

}  // namespace

static std::int32_t checkLocalFullPath(char16_t* path, ZVHWND owner, std::int32_t allowEmpty, std::int32_t showMessage);
static std::int32_t getResourceFolder(ZVVMCall* call, std::int32_t argumentCount);

// The barrier turns an exception into 0, the answer for an invalid path, so none crosses the
// exported call.
std::int32_t ZV_STDCALL IsValidLocalFullPath(char16_t* path, ZVHWND owner, std::int32_t allowEmpty,
                                             std::int32_t showMessage) {
  return zv::Barrier(0, [&] { return checkLocalFullPath(path, owner, allowEmpty, showMessage); });
}

// On success the caller's buffer is overwritten with the text the rule answered, which can differ
// from the one passed in; on failure it stays as it was. The two switches count only when exactly
// 1, so any other nonzero value acts as off.
static std::int32_t checkLocalFullPath(char16_t* path, ZVHWND owner, std::int32_t allowEmpty, std::int32_t showMessage) {
  std::optional<std::u16string> valid = CheckLocalFullPath(path ? path : u"", allowEmpty == 1);
  if (valid) {
    // The tested text is never longer than the caller's text, and at most 259 characters.
    if (path)
      path[valid->copy(path, kLocalPathChars)] = 0;
    return 1;
  }
  if (showMessage == 1)
    MessageBoxW(static_cast<HWND>(owner), moduleText(FrameworkPathRuleText).c_str(),
                moduleText(FrameworkInvalidPathCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
  return 0;
}

// Answers false on cancel or when the choice has no path, leaving path untouched. Otherwise path
// must have room for MAX_PATH characters; a null path still gets the true or false answer.
bool BrowseForResourceFolder(char16_t* path, ZVHWND owner, const char16_t* startFolder) {
  std::wstring text = moduleText(FrameworkResourceFolderText);
  BrowseStart start{startFolder ? zv::wide(startFolder) : nullptr, moduleText(FrameworkResourceFolderCaption)};
  BROWSEINFOW browse{};
  browse.hwndOwner = static_cast<HWND>(owner);
  browse.lpszTitle = text.c_str();
  browse.ulFlags = BIF_DONTGOBELOWDOMAIN | BIF_NONEWFOLDERBUTTON;
  browse.lpfn = browseEvents;
  browse.lParam = reinterpret_cast<LPARAM>(&start);
  LPITEMIDLIST chosen = SHBrowseForFolderW(&browse);
  if (!chosen)
    return false;
  wchar_t folder[kPathChars] = {};
  bool ok = SHGetPathFromIDListW(chosen, folder) != FALSE;
  // The shell allocated the item list and leaves freeing it to the caller; the path has already
  // been copied out.
  CoTaskMemFree(chosen);
  if (ok && path)
    wcscpy(zv::wide(path), folder);
  return ok;
}

std::int32_t ZV_STDCALL helper_get_resource_folder(ZVVMCall* call, std::int32_t argumentCount) {
  return zv::Barrier(0, [&] { return getResourceFolder(call, argumentCount); });
}

// The script gets 1 or 0 through SetIntegerReturn, while the function itself answers 1 even after
// a cancel; its 0 means there was no call or an exception.
static std::int32_t getResourceFolder(ZVVMCall* call, std::int32_t) {
  if (!call)
    return 0;
  ZVHWND owner = reinterpret_cast<ZVHWND>(static_cast<std::intptr_t>(ZVVMArgLong(call, 0)));
  const char16_t* startFolder = ZVVMArgString(call, 1);
  ZVVMValue* folder = ZVVMArgRef(call, 2);
  char16_t chosen[kPathChars] = {};
  bool ok = BrowseForResourceFolder(chosen, owner, startFolder);
  // The chosen path sits in a local array, so the script's variable is assigned a copy from the
  // call's pool. After a cancel the variable keeps its value.
  if (ok && folder)
    ZVVMAssignString(call, folder, ZVPoolStrDup(call->Pool, call->ValuePool, chosen));
  SetIntegerReturn(call, ok ? 1 : 0);
  return 1;
}
