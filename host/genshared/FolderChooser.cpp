// genshared's folder chooser: the shell's folder browser, or the answer a test has set.
#include <windows.h>
#include <shlobj.h>

#include <mutex>
#include <optional>
#include <string>

#include "gensharedControl.h"
#include "host/ZVGBaseProperties.h"
#include "zv/wtext.h"

namespace {

// Guards the four variables below, which the two ZVStub functions share with
// PromptChooseDirectory.
std::mutex lock;
std::optional<std::u16string> answer;  // none: show the browser
// Decides whether the browser is skipped. Set while answer holds nothing, it makes
// PromptChooseDirectory return 0, just as a cancelled browser does.
bool answerSet = false;
std::u16string lastInitial;
bool lastInitialNull = false;

int CALLBACK startIn(HWND dialog, UINT message, LPARAM, LPARAM data) {
  // data is the initial folder passed through lParam; TRUE says it is a path string, not an item
  // list. A null one leaves the shell's own selection.
  if (message == BFFM_INITIALIZED && data)
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

void ZVStubSetFolderChoice(std::int32_t answered, const char16_t* folder) {
  std::lock_guard<std::mutex> hold(lock);
  answerSet = answered != 0;
  answer = folder ? std::optional<std::u16string>(folder) : std::nullopt;
}

std::int32_t ZVStubLastFolderChoiceStart(char16_t* folder) {
  std::lock_guard<std::mutex> hold(lock);
  if (folder)
    folder[lastInitial.copy(folder, ZV_PATH_CHARS_STUB - 1)] = 0;
  return lastInitialNull ? 0 : 1;
}

std::int32_t PropBasePage::PromptChooseDirectory(ZVHWND owner, const char16_t* title, const char16_t* prompt,
                                                 const char16_t* initial, char16_t* result) {
  {
    // The inner block releases the lock before the browser opens, so other threads don't wait for
    // the user.
    std::lock_guard<std::mutex> hold(lock);
    lastInitialNull = initial == nullptr;
    lastInitial = initial ? initial : u"";
    if (answerSet) {
      if (!answer || !result)
        return 0;
      result[answer->copy(result, ZV_PATH_CHARS_STUB - 1)] = 0;
      return 1;
    }
  }
  // The browser has one text field for both, so caption joins them on two lines; it must outlive
  // the SHBrowseForFolderW call.
  std::wstring caption = std::wstring(zv::wide(title ? title : u"")) + L"\n" + zv::wide(prompt ? prompt : u"");
  BROWSEINFOW browse{};
  browse.hwndOwner = static_cast<HWND>(owner);
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  browse.lpfn = startIn;
  browse.lParam = reinterpret_cast<LPARAM>(initial);
  LPITEMIDLIST chosen = SHBrowseForFolderW(&browse);
  if (!chosen)
    return 0;
  wchar_t folder[MAX_PATH] = {};
  bool ok = SHGetPathFromIDListW(chosen, folder) != FALSE;
  // The item list belongs to the caller and is freed whether or not it yielded a path.
  CoTaskMemFree(chosen);
  if (ok && result)
    wcscpy(zv::wide(result), folder);
  return ok ? 1 : 0;
}
