// The host's open-file dialog: comdlg32's, with the record the caller filled. A test can answer
// the next call in advance (the buffer a confirmed dialog leaves, several names included) so that
// no modal window waits for a click; the record the dialog was given is kept for the test.
#include <windows.h>
#include <commdlg.h>

#include <mutex>
#include <string>

#include "host/hostshared.h"
#include "hostsharedControl.h"

namespace {

std::mutex guard;
bool answerNext = false;
std::u16string answer;
std::u16string lastSeen;

std::u16string textOf(const wchar_t* text) { return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : u""; }

}  // namespace

std::int32_t ZVGetOpenFileName(void* record) {
  auto* file = static_cast<OPENFILENAMEW*>(record);
  if (!file)
    return 0;
  {
    std::lock_guard<std::mutex> lock(guard);
    lastSeen = textOf(file->lpstrInitialDir) + u"|" + textOf(file->lpstrTitle) + u"|" + textOf(file->lpstrDefExt);
    if (answerNext) {
      answerNext = false;
      if (!file->lpstrFile || answer.size() + 1 > file->nMaxFile)
        return 0;
      answer.copy(reinterpret_cast<char16_t*>(file->lpstrFile), answer.size());
      file->lpstrFile[answer.size()] = 0;
      return 1;
    }
  }
  return GetOpenFileNameW(file) ? 1 : 0;
}

void ZVStubAnswerOpenFileName(const char16_t* buffer, std::int32_t chars) {
  std::lock_guard<std::mutex> lock(guard);
  answerNext = buffer != nullptr;
  answer = buffer && chars > 0 ? std::u16string(buffer, static_cast<std::size_t>(chars)) : u"";
}

void ZVStubLastOpenFileName(char16_t* into, std::int32_t capacity) {
  std::lock_guard<std::mutex> lock(guard);
  if (!into || capacity <= 0)
    return;
  std::size_t count = lastSeen.size() < static_cast<std::size_t>(capacity - 1) ? lastSeen.size()
                                                                               : static_cast<std::size_t>(capacity - 1);
  lastSeen.copy(into, count);
  into[count] = 0;
}
