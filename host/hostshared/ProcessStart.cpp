// The host's process starter: a program with its output caught in files, handed back at once.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>

#include "host/hostshared.h"
#include "hostsharedControl.h"
#include "zv/wtext.h"

namespace {

// An inheritable handle that appends to the file, or none.
HANDLE openAppending(const char16_t* path) {
  if (!path || !path[0])
    return nullptr;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE file = CreateFileW(zv::wide(path), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            &inherit, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

// Every started process runs in a job of its own, so that ending it ends everything it started,
// also a program started with "start" whose starter has already exited. Closing the job ends the
// tree; a job nobody takes is closed at the host's end.
std::mutex jobsLock;
std::map<DWORD, HANDLE> jobs;

HANDLE newJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job && !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits))) {
    CloseHandle(job);
    job = nullptr;
  }
  return job;
}

void keepJob(DWORD processId, HANDLE job) {
  std::lock_guard<std::mutex> hold(jobsLock);
  HANDLE& slot = jobs[processId];
  if (slot)
    CloseHandle(slot);  // an identifier reused by the system: the old tree has long ended
  slot = job;
}

}  // namespace

void* ZVStubTakeProcessJob(std::uint32_t processId) {
  std::lock_guard<std::mutex> hold(jobsLock);
  auto found = jobs.find(processId);
  if (found == jobs.end())
    return nullptr;
  HANDLE job = found->second;
  jobs.erase(found);
  return job;
}

std::int32_t ZVStartProcess(const char16_t* program, const char16_t* parameters, ZVProcessRecord* record,
                            std::int32_t showOption, std::int32_t, const char16_t* folder, std::int32_t,
                            const char16_t* outputFile, const char16_t* errorFile, std::int32_t,
                            std::int32_t wantHandles, ZVHANDLE* process, ZVHANDLE* thread) {
  // The command line as Windows builds it: the quoted program, a blank, the parameters.
  std::wstring commandLine;
  if (program && program[0])
    commandLine = L"\"" + std::wstring(zv::wide(program)) + L"\" ";
  if (parameters)
    commandLine += zv::wide(parameters);

  HANDLE output = openAppending(outputFile);
  HANDLE error = errorFile && outputFile && std::u16string(errorFile) == outputFile ? output : openAppending(errorFile);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = showOption ? SW_SHOWNORMAL : SW_HIDE;
  if (output || error) {
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output ? output : GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = error ? error : GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION started{};
  BOOL ok = CreateProcessW(program && program[0] ? zv::wide(program) : nullptr, &commandLine[0], nullptr, nullptr,
                           TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, folder && folder[0] ? zv::wide(folder) : nullptr,
                           &startup, &started);
  if (output)
    CloseHandle(output);
  if (error && error != output)
    CloseHandle(error);
  if (!ok)
    return 0;
  // In its job before it runs a single instruction, so nothing it starts escapes the job.
  if (HANDLE job = newJob()) {
    if (AssignProcessToJobObject(job, started.hProcess))
      keepJob(started.dwProcessId, job);
    else
      CloseHandle(job);
  }
  ResumeThread(started.hThread);
  if (record) {
    record->ExitCode = STILL_ACTIVE;
    record->ProcessId = started.dwProcessId;
  }
  if (wantHandles && process && thread) {
    *process = started.hProcess;
    *thread = started.hThread;
  } else {
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
  }
  return 1;
}
