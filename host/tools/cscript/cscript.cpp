// Stand-in for the script host where a script asks a remote server's WMI to start a program
// (Win32_Process.Create): no second machine and no remote WMI are here. Placed before the
// system's own cscript on the PATH:
//   cscript [//option...] <script> <server> <command>
// with a script that connects to WMI ("WbemScripting.SWbemLocator") starts <command> with the
// command interpreter on this machine, which stands for the server, when <server> is named in
// ZV_WMI_SERVERS (";" between names, any case). The server's own paths in <command> reach the
// folder standing for its drive through the prefix's drive links, which the test makes. It
// waits for the command, so that a test sees what it did (WMI answers once it started), and
// answers 0 when it started; 1 with the script's message when the server is not named or the
// command cannot start. Every other script runs in the system's cscript, whose exit code it
// answers. ToolKit.h's switches apply.
#include <windows.h>

#include <cwctype>
#include <string>
#include <vector>

#include "ToolKit.h"

namespace {

std::wstring systemFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return folder;
}

std::wstring lower(std::wstring text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

bool serverNamed(const std::wstring& server) {
  wchar_t value[4096] = {};
  const DWORD n = GetEnvironmentVariableW(L"ZV_WMI_SERVERS", value, 4096);
  const std::wstring list = L";" + lower(std::wstring(value, n < 4096 ? n : 0)) + L";";
  return !server.empty() && list.find(L";" + lower(server) + L";") != std::wstring::npos;
}

// Starts the program with the command line in `folder` and waits for it; -1 when it cannot start.
long runAndWait(const std::wstring& program, std::wstring commandLine, const std::wstring& folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process))
    return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<long>(code);
}

}  // namespace

int wmain() {
  if (const int fail = zvtool::ToolStart(L"cscript"))
    return fail;
  const std::vector<std::wstring> a = zvtool::Arguments();
  size_t script = 0;
  while (script < a.size() && a[script].rfind(L"//", 0) == 0)
    ++script;
  std::string text;
  if (script >= a.size() || !zvtool::ReadFileBytes(a[script], text) ||
      text.find("WbemScripting.SWbemLocator") == std::string::npos) {
    const long code = runAndWait(systemFolder() + L"\\cscript.exe", L"cscript.exe " + zvtool::RawArguments(), L"");
    return code < 0 ? 1 : static_cast<int>(code);
  }
  const std::wstring server = script + 1 < a.size() ? a[script + 1] : L"";
  const std::wstring command = script + 2 < a.size() ? a[script + 2] : L"";
  // The process WMI starts has the system folder as its current folder. Here that folder would
  // hold Wine's own icacls, found before the stand-in on the PATH; the Windows folder holds no
  // tool a step calls.
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  if (!serverNamed(server) || command.empty() ||
      runAndWait(systemFolder() + L"\\cmd.exe", L"cmd.exe /c \"" + command + L"\"", windows) < 0) {
    zvtool::PrintLine("Cannot start " + zvtool::Utf8(command) + " on " + zvtool::Utf8(server) + ": 1");
    return 1;
  }
  return 0;
}
