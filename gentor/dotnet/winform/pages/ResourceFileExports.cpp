// The IDE's Quillon code chooses resource files and a resource folder of a desktop target: only
// inside a base folder, the results relative to it.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "DesktopExports.h"
#include "ModuleInstance.h"
#include "ResourceDirectoryBrowser.h"
#include "ScriptReturn.h"
#include "PageStrings.h"
#include "ResourceChoice.h"
#include "host/hostshared.h"
#include "host/hostvm.h"
#include "zv/barrier.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr DWORD kChooserFlags = 0x881A2C;  // sizing, explorer, must exist, several, hook, no folder change
constexpr DWORD kFileBufferChars = 32768;
constexpr std::size_t kWarningChars = 500;

// Tells whether there is no variable to put a result in; both choosers then return 0 before
// opening a dialog.
bool missingOrNull(const ZVVMValue* variable) { return !variable || (variable->Flags & ZVVMNullFlag); }

// One file dialog at a time: whether choosing is allowed in the current folder, and whether the
// user was told once already.
struct HookState {
  bool Allowed = true;
  bool Warned = false;
};
// Shared by every run of the file dialog, which is why the hook resets it when a dialog starts.
// Without that, a refusal or a shown warning would carry over into the next dialog.
HookState hookState;

// Keeps the file dialog inside the base folder. Each folder change recomputes Allowed, and the
// confirmation notice is then judged by that stored answer. It looks only at the current folder,
// so a full path typed by the user is left to the filtering in chooseFiles.
UINT_PTR CALLBACK ResourceFilesHookProc(HWND hook, UINT message, WPARAM, LPARAM data) {
  if (message == WM_INITDIALOG) {
    hookState = HookState{};
    return 0;
  }
  if (message != WM_NOTIFY)
    return 0;
  const auto* notice = reinterpret_cast<const OFNOTIFYW*>(data);
  // The base text that chooseFiles put in lCustData. It is only borrowed, so it has to stay valid
  // until the dialog closes. A null or empty base turns the restriction off.
  const auto* base = reinterpret_cast<const wchar_t*>(notice->lpOFN->lCustData);
  // An Explorer-style hook receives a child window of the dialog; the OK button and the CDM
  // messages belong to its parent.
  HWND dialog = GetParent(hook);
  if (notice->hdr.code == CDN_FOLDERCHANGE && base && base[0]) {
    wchar_t current[MAX_PATH] = {};
    // A folder without a file system path leaves the buffer empty, which then compares as "\" and
    // so lies outside a base such as "C:\app".
    SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(current));
    hookState.Allowed = WinFrmFolderInsideBase(zv::u16(current), zv::u16(base));
    EnableWindow(GetDlgItem(dialog, IDOK), hookState.Allowed);
    // Wandering through several outside folders brings up one message per dialog; OK still follows
    // each folder change.
    if (!hookState.Allowed && !hookState.Warned) {
      hookState.Warned = true;
      std::u16string text = zv::format(u"" WINFRM_TEXT_RESOURCE_FILES_OUTSIDE, std::u16string(zv::u16(base)));
      MessageBoxW(nullptr, zv::wide(text.substr(0, kWarningChars).c_str()), zv::wide(u"" WINFRM_TEXT_ZVR_OUTSIDE_CAPTION),
                  MB_OK | MB_ICONWARNING);
    }
  } else if (notice->hdr.code == CDN_FILEOK && !hookState.Allowed) {
    // A nonzero message result keeps the dialog open, and returning 1 makes the dialog take notice
    // of it. This covers confirmations that do not go through the disabled button.
    SetWindowLongPtrW(hook, DWLP_MSGRESULT, 1);
    return 1;
  }
  return 0;
}

// Puts a pool copy of the text into one array element, since the text itself belongs to a loop
// variable of the caller.
void storeText(ZVVMCall* call, void* array, std::int32_t index, const std::u16string& text) {
  ZVVMValue* slot = ZVVMArraySlot(call, array, index);
  if (!slot)
    return;
  slot->Data.Text = ZVPoolStrDup(call->Pool, nullptr, text.c_str());
  slot->Flags = ZVVMStringValue;
}

// Once the result variable is known to be usable, it receives an array whatever the user does: a
// cancelled dialog gives an empty array and a count of 0.
std::int32_t chooseFiles(ZVVMCall* call) {
  ZVVMValue* result = ZVVMArgRef(call, 4);
  if (missingOrNull(result))
    return 0;
  HWND owner = reinterpret_cast<HWND>(static_cast<std::intptr_t>(ZVVMArgLong(call, 0)));
  const char16_t* title = ZVVMArgString(call, 1);
  const char16_t* filterText = ZVVMArgString(call, 2);
  const char16_t* base = ZVVMArgString(call, 3);
  void* array = ZVVMNewArray(call, ZVVMStringArrayKind);
  // Held in a local because the dialog uses the filter until it closes. An empty list is passed on
  // as null, meaning no filter.
  const std::u16string filter = WinFrmDialogFilter(filterText ? filterText : u"");
  // A multiple selection returns all its names in one buffer, hence the size. It starts zeroed
  // because the dialog reads it as the initial file name.
  std::vector<wchar_t> buffer(kFileBufferChars, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hInstance = static_cast<HINSTANCE>(ModuleInstance);
  dialog.lpstrFilter = filter.empty() ? nullptr : zv::wide(filter.c_str());
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = kFileBufferChars;
  dialog.lpstrTitle = zv::wide(title);
  dialog.lpstrInitialDir = base && base[0] ? zv::wide(base) : nullptr;
  dialog.Flags = kChooserFlags;
  dialog.lpfnHook = ResourceFilesHookProc;
  dialog.lCustData = reinterpret_cast<LPARAM>(base);
  std::int32_t count = 0;
  if (ZVGetOpenFileName(&dialog)) {
    // A path outside the base folder is left out rather than cut into another one.
    for (const std::u16string& path : WinFrmChosenFiles(std::u16string_view(zv::u16(buffer.data()), buffer.size()))) {
      // With base "C:\app", "C:\app\img\a.ico" is stored as "img\a.ico". The index advances only
      // for stored paths, so skipped ones leave no gaps.
      std::optional<std::u16string> relative = WinFrmRelativeToBase(path, base ? base : u"");
      if (relative)
        storeText(call, array, count++, *relative);
    }
  }
  ZVVMAssignArray(call, result, array);
  // The count fits 16 bits: each name takes at least two of the 32768 buffer characters, its NUL
  // included, so there are fewer than 16384.
  SetIntegerReturn(call, static_cast<std::int16_t>(count));
  return 1;
}

std::int32_t chooseFolder(ZVVMCall* call) {
  ZVVMValue* result = ZVVMArgRef(call, 2);
  if (missingOrNull(result))
    return 0;
  HWND owner = reinterpret_cast<HWND>(static_cast<std::intptr_t>(ZVVMArgLong(call, 0)));
  const char16_t* base = ZVVMArgString(call, 1);
  // The folder is the chooser's root and excluded: without one there is nothing to choose in.
  if (!base || !base[0]) {
    SetIntegerReturn(call, 0);
    return 1;
  }
  // The exclusion is the base folder without its trailing backslash, while the untrimmed base
  // serves as both start folder and root.
  const std::wstring trimmed = zv::wstring(WinFrmTrimmedBaseFolder(base));
  wchar_t chosen[MAX_PATH] = {};
  std::optional<std::u16string> relative;
  if (BrowseForResourceDirectory(chosen, trimmed.c_str(), owner, zv::wide(base), zv::wide(base), nullptr))
    relative = WinFrmRelativeToBase(zv::u16(chosen), base);
  // Assigned only when a folder below the base was chosen; after a cancel the variable keeps its
  // earlier value and 0 is returned.
  if (relative)
    ZVVMAssignString(call, result, ZVPoolStrDup(call->Pool, call->ValuePool, relative->c_str()));
  SetIntegerReturn(call, relative ? 1 : 0);
  return 1;
}

}  // namespace

std::int32_t ZV_STDCALL helper_get_winform_resource_files(ZVVMCall* call, std::int32_t) {
  if (!call)
    return 0;
  return zv::Barrier(0, [&] { return chooseFiles(call); });
}

std::int32_t ZV_STDCALL helper_get_winform_resource_folder(ZVVMCall* call, std::int32_t) {
  if (!call)
    return 0;
  return zv::Barrier(0, [&] { return chooseFolder(call); });
}
