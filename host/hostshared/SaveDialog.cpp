// The IDE's save dialog. Answers queued by a test stand in for the user; without them the real
// dialog is shown (the demonstration).
#include <windows.h>
#include <commdlg.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "host/hostshared.h"
#include "hostsharedControl.h"

namespace {

std::mutex lock;
std::deque<std::optional<std::wstring>>& answers() {
  static std::deque<std::optional<std::wstring>> queue;
  return queue;
}

// Where the extension starts in the chosen name, as the dialog reports it (0: none).
WORD extensionOffset(const std::wstring& name) {
  const std::size_t slash = name.find_last_of(L"\\/");
  const std::size_t dot = name.find_last_of(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) || dot + 1 == name.size())
    return 0;
  return static_cast<WORD>(dot + 1);
}

}  // namespace

void ZVStubAnswerSaveDialog(const char16_t* name) {
  std::lock_guard<std::mutex> hold(lock);
  answers().push_back(name ? std::optional<std::wstring>(reinterpret_cast<const wchar_t*>(name)) : std::nullopt);
}

std::int32_t ZVGetSaveFileName(void* openFileName) {
  auto* record = static_cast<OPENFILENAMEW*>(openFileName);
  if (!record)
    return 0;
  std::optional<std::wstring> answer;
  {
    std::lock_guard<std::mutex> hold(lock);
    if (answers().empty())
      return GetSaveFileNameW(record);
    answer = answers().front();
    answers().pop_front();
  }
  if (!answer || !record->lpstrFile || answer->size() >= record->nMaxFile)
    return 0;
  lstrcpynW(record->lpstrFile, answer->c_str(), static_cast<int>(record->nMaxFile));
  record->nFileExtension = extensionOffset(*answer);
  const std::size_t slash = answer->find_last_of(L"\\/");
  record->nFileOffset = static_cast<WORD>(slash == std::wstring::npos ? 0 : slash + 1);
  return 1;
}
