/*
 * Runs the file dialogs and the small file tasks around them. RunFileDialog takes its start folder
 * from the frame's site or else from the loader, shows the dialog, and then registers the current
 * folder with the site if the dialog changed it. TakeDialogFilter prepares the filter text that
 * such a run carries.
 */
#include "PainterFiles.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "FileFilter.h"
#include "PainterHelpers.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "zv/wtext.h"

namespace {

constexpr UINT kViewNotification = WM_USER + 9;
constexpr std::uintptr_t kDocumentSaved = 2;

}  // namespace

static std::u16string currentFolder() {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
  // When the buffer is too small the call returns the size it needs, so a result of MAX_PATH or
  // more counts as no folder.
  return length < MAX_PATH ? std::u16string(zv::u16(folder), length) : std::u16string();
}

static std::u16string initialDialogFolder(ZVHostFrame* frame, IZV_DocumentLoader* loader) {
  std::u16string folder;
  ZVIString* last = nullptr;
  if (frame && frame->Site && frame->Site->QueryService(&zvguid::SID_LastDialogFolder, reinterpret_cast<void**>(&last)) >= 0 && last) {
    folder = HostStringText(last);
  } else if (loader) {
    last = nullptr;
    if (loader->GetDefaultFolder(&last) >= 0)
      folder = HostStringText(last);
  }
  ReleaseAndClear(last);
  return folder;
}

static void rememberDialogFolder(ZVHostFrame* frame, const std::u16string& before) {
  const std::u16string after = currentFolder();
  if (after == before || !frame || !frame->Site)
    return;
  if (ZVIString* folder = MakeHostString(after)) {
    frame->Site->RegisterService(&zvguid::SID_LastDialogFolder, folder);
    folder->Release();
  }
}

std::u16string TakeDialogFilter(ZVBSTR text) {
  if (!text)
    return {};
  // The length has to travel with the text, because the parts are divided by zeros and measuring
  // to the first zero would keep only the first part.
  const std::u16string parts = TakeBstr(text);
  return DialogFilter(parts.data(), parts.size());
}

FileDialogAnswer RunFileDialog(ZVHostFrame* frame, IZV_DocumentLoader* loader, const FileDialogRun& run) {
  std::vector<wchar_t> file(MAX_PATH, L'\0');
  // At most 259 characters are copied into the zero-filled buffer, so a longer name is cut but
  // still terminated.
  run.StartName.copy(zv::u16(file.data()), MAX_PATH - 1);
  const std::u16string before = currentFolder();
  const std::u16string initial = initialDialogFolder(frame, loader);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = static_cast<HWND>(run.Owner);
  // The structure only borrows the filter, name and folder texts, which must therefore outlive the
  // dialog call.
  dialog.lpstrFilter = run.Filter.empty() ? nullptr : zv::wide(run.Filter.c_str());
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrInitialDir = initial.empty() ? nullptr : zv::wide(initial.c_str());
  dialog.Flags = run.Flags;
  if (run.Flags & OFN_ENABLEHOOK)
    dialog.lpfnHook = reinterpret_cast<LPOFNHOOKPROC>(&ZVFileDialogHook);
  FileDialogAnswer answer;
  answer.Chosen = (run.Save ? ZVGetSaveFileName(&dialog) : ZVGetOpenFileName(&dialog)) != 0;
  rememberDialogFolder(frame, before);
  file.back() = L'\0';
  if (answer.Chosen) {
    answer.Name = zv::u16(file.data());
    answer.HasExtension = dialog.nFileExtension != 0;
  }
  return answer;
}

std::u16string DefaultExtension(IZV_EditorFactory* factory, const std::u16string& editorType) {
  ZVBSTR text = nullptr;
  if (!factory || factory->GetDefaultExtension(editorType.c_str(), &text) < 0)
    return {};
  return TakeBstr(text);
}

// Tests by opening: a missing file is created empty and stays behind, an existing one keeps its
// content, and a read-only one gives false because no attribute is changed.
bool MakeWritable(const std::u16string& name) {
  HANDLE file = CreateFileW(zv::wide(name.c_str()), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  CloseHandle(file);
  return true;
}

void NotifyFrameSaved(ZVHostFrame* frame, void* record) {
  if (!frame)
    return;
  // The record is reachable through the frame only during the two notices. SendMessageW returns
  // after the window has handled its message, so the pointer can be cleared right afterwards.
  frame->CurrentRecord = record;
  ZVSetViewLanguage(frame, kViewNotification, kDocumentSaved);
  if (frame->MainWindow)
    SendMessageW(static_cast<HWND>(frame->MainWindow), kViewNotification, kDocumentSaved, 0);
  frame->CurrentRecord = nullptr;
}
