/*
 * Runs a program of the Windows system folder and waits for its end and the cancel event together.
 * RunCommandProcessor goes through RunSystemProgram, which reports the result in one outcome.
 * ExitCode stays 0 when the start failed or the run was cancelled, so callers must look at those
 * flags first.
 */
#include "DeployProcess.h"

#include <windows.h>

#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

std::u16string systemProgram(const char16_t* name) {
  wchar_t root[MAX_PATH] = {};
  DWORD n = GetEnvironmentVariableW(L"systemroot", root, MAX_PATH);
  // A result of MAX_PATH or more means the value did not fit.
  if (n == 0 || n >= MAX_PATH)
    GetWindowsDirectoryW(root, MAX_PATH);
  return zv::u16string(root) + u"\\system32\\" + name;
}

}  // namespace

bool IsCancelled(ZVHANDLE cancelEvent) {
  // A zero timeout polls without waiting.
  return cancelEvent && WaitForSingleObject(static_cast<HANDLE>(cancelEvent), 0) == WAIT_OBJECT_0;
}

WinFrmProcessOutcome RunCommandProcessor(const std::u16string& arguments, const char16_t* folder, ZVHANDLE cancelEvent) {
  return RunSystemProgram(u"cmd.exe", arguments, folder, cancelEvent);
}

WinFrmProcessOutcome RunSystemProgram(const char16_t* name, const std::u16string& arguments, const char16_t* folder,
                                      ZVHANDLE cancelEvent) {
  WinFrmProcessOutcome outcome;
  ZVProcessRecord record{};
  ZVHANDLE process = nullptr;
  ZVHANDLE thread = nullptr;
  std::u16string program = systemProgram(name);
  outcome.Started = ZVStartProcess(program.c_str(), arguments.c_str(), &record, 0, 0, folder, 0, nullptr, nullptr, 0, 1,
                                   &process, &thread) == 1 &&
                    process;
  if (!outcome.Started)
    return outcome;
  HANDLE waits[] = {static_cast<HANDLE>(cancelEvent), static_cast<HANDLE>(process)};
  // Without a cancel event the wait skips the null first slot. If both are signalled, the lower
  // index wins, so cancelling prevails.
  DWORD first = cancelEvent ? 0 : 1;
  DWORD woke = WaitForMultipleObjects(2 - first, waits + first, FALSE, INFINITE);
  if (first == 0 && woke == WAIT_OBJECT_0) {
    outcome.Cancelled = true;
    ZVGenEndProcess(1, process, thread, 1);  // closes both handles
    return outcome;
  }
  // Stays 1, a failure, if the exit code cannot be read.
  DWORD code = 1;
  GetExitCodeProcess(static_cast<HANDLE>(process), &code);
  outcome.ExitCode = code;
  CloseHandle(static_cast<HANDLE>(process));
  if (thread)
    CloseHandle(static_cast<HANDLE>(thread));
  return outcome;
}
