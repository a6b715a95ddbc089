/*
 * Creates a strong-name key by building the tool's command line, running the tool and reading its
 * exit code, while the calling thread waits. An unusable name leaves End false; after that the
 * dialog ends whatever the tool does, and KeyPath is filled only on exit code 0.
 */
#include "SignPageSupport.h"

#include <optional>

#include "ModuleText.h"
#include "StrongNameKey.h"
#include "host/genshared.h"
#include "host/hostshared.h"

namespace {

constexpr DWORD WaitStep = 150;

// Starts the strong-name tool and waits for it. The exit code, or none when it did not start or
// the wait failed.
std::optional<DWORD> runStrongNameTool(const std::u16string& commandLine) {
  ZVProcessRecord record{};
  ZVHANDLE process = nullptr;
  ZVHANDLE thread = nullptr;
  if (!ZVStartProcess(nullptr, commandLine.c_str(), &record, 0, 0, nullptr, 0, nullptr, nullptr, 0, 1, &process,
                      &thread))
    return std::nullopt;
  DWORD waited = WAIT_TIMEOUT;
  // A step that times out starts the next; the loop ends when the process ends or the wait itself
  // fails.
  while (waited == WAIT_TIMEOUT)
    waited = WaitForSingleObject(static_cast<HANDLE>(process), WaitStep);
  DWORD code = 1;
  const bool finished = waited == WAIT_OBJECT_0 && GetExitCodeProcess(static_cast<HANDLE>(process), &code);
  // Both handles are closed even when the wait failed; neither is used after this.
  CloseHandle(static_cast<HANDLE>(process));
  if (thread)
    CloseHandle(static_cast<HANDLE>(thread));
  return finished ? std::optional<DWORD>(code) : std::nullopt;
}

}  // namespace

NewKeyOutcome CreateStrongNameKey(HWND dialog, std::u16string_view typed, std::u16string_view folder, int failTextId,
                                  int failCaptionId) {
  NewKeyOutcome outcome;
  const std::u16string name = NewKeyFileName(typed);
  const std::u16string base(folder);
  const char16_t* combined = ZVGenCombinePath(name.c_str(), base.c_str());
  // When the combining call gives nothing, the bare file name is used.
  const std::u16string keyPath = combined ? combined : name;
  char16_t dotNet[ZV_PATH_CHARS] = {};
  ZVGenGetDotNetFolder(dotNet);
  const std::u16string commandLine = StrongNameCommandLine(StrongNameToolPath(dotNet), keyPath);
  if (commandLine.empty())
    return outcome;  // a double quote cannot stand in a file name: the dialog stays
  outcome.End = true;
  const std::optional<DWORD> exitCode = runStrongNameTool(commandLine);
  // A tool that did not start and one that failed are reported alike.
  if (exitCode && *exitCode == 0)
    outcome.KeyPath = keyPath;
  else
    ShowMessage(dialog, ModuleText(failTextId), failCaptionId, MB_OK | MB_ICONERROR);
  return outcome;
}
