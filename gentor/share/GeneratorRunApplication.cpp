// Starting the program of a project's run settings.
#include <windows.h>

#include <string>

#include "GenSharedText.h"
#include "HostText.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/hostshared.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

enum : unsigned { TextRunCaption = 113, TextNotStarted = 114, TextNoApplication = 121 };

// Bounds the application name put into the message, not the command line that is run.
constexpr size_t kApplicationChars = 1023;

void showError(const std::u16string& text) {
  MessageBoxW(GetActiveWindow(), zv::wide(text.c_str()), zv::wide(GenSharedText(TextRunCaption).c_str()),
              MB_ICONERROR);
}

}  // namespace

// True only when ZVStartProcess answers 1. An application of nothing but spaces is refused first;
// missing run information reads as empty, so RunInfo is not null past that test.
bool ZVIGeneratorBaseImpl::StartRunApplication() {
  std::u16string application = RunInfo ? TextOf(RunInfo->Application) : u"";
  if (application.find_first_not_of(u' ') == std::u16string::npos) {
    showError(GenSharedText(TextNoApplication));
    return false;
  }
  // The quotes keep a name with spaces in one piece: my app.exe with /x becomes "my app.exe" /x.
  std::u16string commandLine = u"\"" + application + u"\" " + TextOf(RunInfo->Arguments);
  const char16_t* folder = TextOf(RunInfo->StartIn);
  ZVProcessRecord record{};
  std::int32_t started = ZVStartProcess(nullptr, commandLine.c_str(), &record, 1, 0, folder[0] ? folder : nullptr, 0,
                                        nullptr, nullptr, 0, 0, nullptr, nullptr);
  if (started == 1)
    return true;
  // Only an answer of 0 shows the message; other answers besides 1 fail silently.
  if (started == 0)
    showError(zv::format(GenSharedText(TextNotStarted), application.substr(0, kApplicationChars)));
  return false;
}
