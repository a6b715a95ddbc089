// The host's process starter: a program with its output caught in files, handed back at once.
#include <windows.h>

#include <string>

#include "host/hostshared.h"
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

}  // namespace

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
                           TRUE, CREATE_NO_WINDOW, nullptr, folder && folder[0] ? zv::wide(folder) : nullptr,
                           &startup, &started);
  if (output)
    CloseHandle(output);
  if (error && error != output)
    CloseHandle(error);
  if (!ok)
    return 0;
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
