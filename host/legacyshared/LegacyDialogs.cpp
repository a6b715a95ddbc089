// The property sheet and the open-file dialog are comctl32's and comdlg32's; a test can answer
// the open-file dialog in advance so that no modal window waits for a click.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "host/legacy.h"
#include "legacysharedControl.h"
#include "zv/wtext.h"

namespace {

std::atomic<std::int32_t> hookCalls{0};
std::wstring openFileAnswer;
bool answerOpenFile = false;
std::wstring lastOpenFile;

std::wstring textOr(const wchar_t* text) { return text ? text : L""; }

}  // namespace

std::intptr_t ZVDialogCommandHook(void*, ZVHWND, std::uint32_t, std::uintptr_t, std::intptr_t) {
  ++hookCalls;
  return 0;
}

std::intptr_t ZVPropertySheet(const void* header) {
  return header ? PropertySheetW(static_cast<LPCPROPSHEETHEADERW>(header)) : -1;
}

std::int32_t ZVGetOpenFileName(void* record) {
  auto* file = static_cast<OPENFILENAMEW*>(record);
  if (!file)
    return 0;
  // Taken before an answer overwrites the buffer, and for real dialogs as well as prepared
  // answers.
  lastOpenFile = textOr(file->lpstrFile) + L"|" + textOr(file->lpstrTitle) + L"|" + textOr(file->lpstrDefExt);
  if (!answerOpenFile)
    return GetOpenFileNameW(file);
  // An answer serves one call. It is used up here, before the size check, so one that does not fit
  // is not offered again to the next call.
  answerOpenFile = false;
  // nMaxFile counts the terminator: with 10, a path of 9 characters fits and one of 10 returns 0
  // with the buffer untouched.
  if (!file->lpstrFile || openFileAnswer.size() >= file->nMaxFile)
    return 0;
  openFileAnswer.copy(file->lpstrFile, openFileAnswer.size());
  file->lpstrFile[openFileAnswer.size()] = 0;
  return 1;
}

std::int32_t ZVLegacyStubCommandHookCalls() { return hookCalls.load(); }

void ZVLegacyStubAnswerOpenFile(const char16_t* path) {
  answerOpenFile = path != nullptr;
  openFileAnswer = path ? zv::wide(path) : L"";
}

void ZVLegacyStubLastOpenFile(char16_t* into, std::int32_t capacity) {
  if (!into || capacity <= 0)
    return;
  // One place is kept for the terminator, so a capacity of 5 yields at most 4 characters and
  // longer text is cut.
  std::size_t count = std::min<std::size_t>(lastOpenFile.size(), static_cast<std::size_t>(capacity - 1));
  lastOpenFile.copy(zv::wide(into), count);
  into[count] = 0;
}
