// Ending a started command on cancel: the command interpreter and everything it started, through
// one job object that takes in the whole tree and is then terminated.
#include <windows.h>
#include <tlhelp32.h>

#include <set>
#include <vector>

#include "host/genshared.h"
#include "hostsharedControl.h"

namespace {

// Processes started (directly or not) by `root`, as the system lists them now.
std::vector<DWORD> descendants(DWORD root) {
  std::vector<PROCESSENTRY32W> all;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    return {};
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    all.push_back(entry);
  CloseHandle(snapshot);

  std::set<DWORD> tree{root};
  std::vector<DWORD> found;
  for (bool grew = true; grew;) {
    grew = false;
    for (const PROCESSENTRY32W& p : all)
      if (p.th32ProcessID != 0 && tree.count(p.th32ParentProcessID) && !tree.count(p.th32ProcessID)) {
        tree.insert(p.th32ProcessID);
        found.push_back(p.th32ProcessID);
        grew = true;
      }
  }
  return found;
}

// Puts the process into the job; a process that cannot join is ended on its own.
void takeIn(HANDLE job, HANDLE process) {
  if (!job || !AssignProcessToJobObject(job, process))
    TerminateProcess(process, 1);
}

}  // namespace

std::int32_t ZVGenEndProcess(std::int32_t, ZVHANDLE process, ZVHANDLE thread, std::int32_t closeHandles) {
  HANDLE root = static_cast<HANDLE>(process);
  // A process of the host's starter has its own job, which holds every descendant, also those
  // whose parent has exited; any other process is gathered into a new job with its descendants.
  HANDLE job = root ? static_cast<HANDLE>(ZVStubTakeProcessJob(GetProcessId(root))) : nullptr;
  bool ownJob = job != nullptr;
  if (!job)
    job = CreateJobObjectW(nullptr, nullptr);
  if (root && !ownJob) {
    // The children first, while the root still holds them; the list is taken twice so that a
    // child started during the first pass is found as well.
    for (int pass = 0; pass < 2; ++pass)
      for (DWORD id : descendants(GetProcessId(root))) {
        HANDLE child = OpenProcess(PROCESS_TERMINATE | PROCESS_SET_QUOTA | PROCESS_QUERY_INFORMATION, FALSE, id);
        if (child) {
          takeIn(job, child);
          CloseHandle(child);
        }
      }
    takeIn(job, root);
  }
  if (job) {
    TerminateJobObject(job, 1);
    CloseHandle(job);
  }
  bool ended = root && WaitForSingleObject(root, 5000) == WAIT_OBJECT_0;
  if (closeHandles) {
    if (root)
      CloseHandle(root);
    if (thread)
      CloseHandle(static_cast<HANDLE>(thread));
  }
  return ended ? 1 : 0;
}
