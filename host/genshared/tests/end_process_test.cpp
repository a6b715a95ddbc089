// Ending a started command: the whole process tree ends, and the two handles are closed exactly
// when the caller hands them over (so no caller closes them twice).
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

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

// Running processes of that program file name.
std::vector<DWORD> running(const wchar_t* name) {
  std::vector<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (_wcsicmp(entry.szExeFile, name) == 0)
      found.push_back(entry.th32ProcessID);
  CloseHandle(snapshot);
  return found;
}

// A program that a command started with "start" outlives the command that started it; a cancel
// of the run ends it all the same.
TEST(EndProcess, AProgramStartedWithStartEndsWithTheRun) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring tool = self;
  tool = tool.substr(0, tool.find_last_of(L'\\') + 1) + L"ltcspy.exe";
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(tool.c_str())) << "the stand-in tool beside the test";
  ASSERT_TRUE(running(L"ltcspy.exe").empty()) << "no earlier run left one";
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_LTCSPY", L"1");
  const std::wstring cmd = std::wstring(system) + L"\\cmd.exe";
  // The inner command starts the tool and exits at once; the outer one goes on.
  const std::wstring parameters = L"/c \"\"" + cmd + L"\" /c start \"\" \"" + tool + L"\" & ping -n 60 127.0.0.1 > nul\"";
  ZVProcessRecord record{};
  ZVHANDLE process = nullptr;
  ZVHANDLE thread = nullptr;
  ASSERT_EQ(1, ZVStartProcess(reinterpret_cast<const char16_t*>(cmd.c_str()), reinterpret_cast<const char16_t*>(parameters.c_str()),
                              &record, 0, 0, nullptr, 0, nullptr, nullptr, 0, 1, &process, &thread));
  SetEnvironmentVariableW(L"ZV_TOOL_SLOW_LTCSPY", nullptr);
  std::vector<DWORD> started;
  for (int i = 0; i < 100 && started.empty(); ++i) {
    Sleep(100);
    started = running(L"ltcspy.exe");
  }
  ASSERT_FALSE(started.empty()) << "the tool was started";
  EXPECT_NE(0, ZVGenEndProcess(1, process, thread, 1));
  std::vector<DWORD> left = running(L"ltcspy.exe");
  for (int i = 0; i < 50 && !left.empty(); ++i) {
    Sleep(100);
    left = running(L"ltcspy.exe");
  }
  EXPECT_TRUE(left.empty()) << "the started program ended with the run";
  for (DWORD id : left)
    if (HANDLE stray = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
      TerminateProcess(stray, 1);
      CloseHandle(stray);
    }
}

}  // namespace
