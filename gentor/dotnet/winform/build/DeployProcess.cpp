/*
 * Runs programs from the Windows system folder as commands of a generator run and reduces their
 * end to one outcome. RunSystemProgram builds the full path, starts the program and passes its
 * handles to the run's WaitForCommand together with the run's cancel event. RunCommandProcessor is
 * the same path with the program name fixed.
 */
#include "DeployProcess.h"

#include <windows.h>

#include "ZVIGeneratorBaseImpl.h"
#include "common/build/BatchFile.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

std::u16string systemProgram(const char16_t* name) {
  wchar_t root[MAX_PATH] = {};
  DWORD n = GetEnvironmentVariableW(L"systemroot", root, MAX_PATH);
  // The call returns 0 for an unset variable and the needed size for a buffer that is too small;
  // in both cases root holds no usable path.
  if (n == 0 || n >= MAX_PATH)
    GetWindowsDirectoryW(root, MAX_PATH);
  return zv::u16string(root) + u"\\system32\\" + name;
}

}  // namespace

bool IsCancelled(ZVHANDLE cancelEvent) {
  // A timeout of 0 makes this a poll that never blocks. A null event counts as not cancelled.
  return cancelEvent && WaitForSingleObject(static_cast<HANDLE>(cancelEvent), 0) == WAIT_OBJECT_0;
}

WinFrmProcessOutcome RunCommandProcessor(ZVIGeneratorBaseImpl& run, const std::u16string& arguments,
                                         const char16_t* folder) {
  return RunSystemProgram(run, u"cmd.exe", arguments, folder);
}

WinFrmProcessOutcome RunSystemProgram(ZVIGeneratorBaseImpl& run, const char16_t* name, const std::u16string& arguments,
                                      const char16_t* folder) {
  WinFrmProcessOutcome outcome;
  ZVProcessRecord record{};
  ZVHANDLE process = nullptr;
  ZVHANDLE thread = nullptr;
  std::u16string program = systemProgram(name);
  {
    CrashesEndStartedPrograms crashesEnd;
    outcome.Started = ZVStartProcess(program.c_str(), arguments.c_str(), &record, 0, 0, folder, 0, nullptr, nullptr, 0,
                                     1, &process, &thread) == 1 &&
                      process;
  }
  if (!outcome.Started)
    return outcome;
  std::uint32_t code = 1;
  const ZVIGeneratorBaseImpl::CommandEnd end = run.WaitForCommand(process, thread, run.CancelEvent, code);
  // A wait that failed ended the program: it did not finish its work.
  outcome.Cancelled = end == ZVIGeneratorBaseImpl::CommandEnd::Cancelled;
  // Only a program that ended by itself reports its own code; otherwise 1 stands for failure,
  // which RunCopyCommand refuses.
  outcome.ExitCode = end == ZVIGeneratorBaseImpl::CommandEnd::Ended ? code : 1;
  return outcome;
}
