// Ending a started command: the whole process tree ends, and the two handles are closed exactly
// when the caller hands them over (so no caller closes them twice).
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "host/genshared.h"
#include "host/hostshared.h"

namespace {

struct Started {
  HANDLE process = nullptr;
  HANDLE thread = nullptr;
};

// cmd.exe running a long ping: a root with a child of its own.
Started startLongCommand() {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(system) + L"\\cmd.exe\" /c ping -n 30 127.0.0.1 > nul";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info))
    return {};
  Sleep(500);  // time for cmd.exe to start its child
  return {info.hProcess, info.hThread};
}

// Processes whose parent is `parent`, as the system lists them now.
int childrenOf(DWORD parent) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  int count = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    count += entry.th32ParentProcessID == parent;
  CloseHandle(snapshot);
  return count;
}

bool isOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != 0;
}

TEST(EndProcess, HandedOverHandlesAreClosed) {
  Started started = startLongCommand();
  ASSERT_NE(nullptr, started.process);
  DWORD id = GetProcessId(started.process);
  ASSERT_LE(1, childrenOf(id)) << "cmd.exe started ping";
  EXPECT_NE(0, ZVGenEndProcess(1, started.process, started.thread, 1));
  EXPECT_FALSE(isOpen(started.process));
  EXPECT_FALSE(isOpen(started.thread));
  HANDLE again = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (again) {
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(again, 0)) << "the command has ended";
    CloseHandle(again);
  }
  EXPECT_EQ(0, childrenOf(id)) << "its child has ended with it";
}

TEST(EndProcess, KeptHandlesStayTheCallers) {
  Started started = startLongCommand();
  ASSERT_NE(nullptr, started.process);
  EXPECT_NE(0, ZVGenEndProcess(1, started.process, started.thread, 0));
  ASSERT_TRUE(isOpen(started.process));
  ASSERT_TRUE(isOpen(started.thread));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(started.process, 0)) << "the command has ended";
  CloseHandle(started.process);
  CloseHandle(started.thread);
}

// The host's starter puts each process in a job of its own from its first instruction on, so a
// program it starts with "start" stays in the job when its starter exits; ending the process
// ends the job's whole tree.
TEST(EndProcess, AProcessOfTheHostsStarterEndsWithItsJob) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  std::u16string cmd = reinterpret_cast<const char16_t*>((std::wstring(system) + L"\\cmd.exe").c_str());
  ZVProcessRecord record{};
  ZVHANDLE process = nullptr;
  ZVHANDLE thread = nullptr;
  ASSERT_EQ(1, ZVStartProcess(cmd.c_str(), u"/c ping -n 30 127.0.0.1 > nul", &record, 0, 0, nullptr, 0, nullptr,
                              nullptr, 0, 1, &process, &thread));
  BOOL inJob = FALSE;
  ASSERT_TRUE(IsProcessInJob(static_cast<HANDLE>(process), nullptr, &inJob));
  EXPECT_TRUE(inJob);
  DWORD id = GetProcessId(static_cast<HANDLE>(process));
  EXPECT_NE(0, ZVGenEndProcess(1, process, thread, 1));
  EXPECT_EQ(0, childrenOf(id)) << "its child has ended with it";
}

}  // namespace
