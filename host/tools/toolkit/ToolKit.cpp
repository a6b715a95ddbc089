#include "ToolKit.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <cwctype>

namespace zvtool {

namespace {

// Unset, empty and overlong values all come back empty, so callers only test empty(). For a value
// that does not fit, the API returns the size it needs, which is why n must stay below 2048; 2047
// characters still fit.
std::wstring environment(const std::wstring& name) {
  wchar_t value[2048] = {};
  DWORD n = GetEnvironmentVariableW(name.c_str(), value, 2048);
  return n > 0 && n < 2048 ? std::wstring(value, n) : std::wstring();
}

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// A request to fail must not turn into success: "3" gives 3, while "0", an empty text or one
// without a leading number gives 1.
int codeOf(const std::wstring& text) {
  const int code = _wtoi(text.c_str());
  return code != 0 ? code : 1;
}

}  // namespace

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  while (n > 0 && path[n - 1] != L'\\')
    --n;
  return std::wstring(path, n);
}

// The order of the switches matters: a crash comes before the log and leaves no line there, while
// a slow tool has already logged its call and started its helper. The variable wins over the
// marker file.
int ToolStart(const wchar_t* name) {
  const std::wstring tool = upper(name);
  // Held until the process ends: the system closes the handle then.
  if (const std::wstring tag = environment(L"ZV_TOOL_TAG"); !tag.empty())
    CreateEventW(nullptr, TRUE, FALSE, (L"zvtool-" + tag + L"-" + tool).c_str());
  if (!environment(L"ZV_TOOL_CRASH_" + tool).empty())
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  if (const std::wstring log = environment(L"ZV_TOOL_LOG"); !log.empty()) {
    std::string line = Utf8(std::wstring(name) + L" " + RawArguments()) + "\r\n";
    // Append access alone makes each write land at the file's end, and shared writing lets several
    // tools log to the same file at once.
    HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
      CloseHandle(file);
    }
  }
  if (const std::wstring program = environment(L"ZV_TOOL_START_" + tool); !program.empty()) {
    // A program the tool leaves running when it ends, as a helper started with "start" does.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into its command line, so it gets a modifiable string; the quotes
    // keep a path with blanks in one piece.
    std::wstring line = L"\"" + program + L"\"";
    if (CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                       &started)) {
      // Closing these handles does not end the helper.
      CloseHandle(started.hThread);
      CloseHandle(started.hProcess);
    }
  }
  if (!environment(L"ZV_TOOL_SLOW_" + tool).empty()) {
    // Ended from outside: nothing signals this event.
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    WaitForSingleObject(never, INFINITE);
  }
  if (const std::wstring fail = environment(L"ZV_TOOL_FAIL_" + tool); !fail.empty())
    return codeOf(fail);
  std::string marker;
  // An empty marker file still reads successfully, so it counts as a request to fail, with code 1.
  if (ReadFileBytes(ProgramFolder() + name + L".fail", marker))
    return codeOf(std::wstring(marker.begin(), marker.end()));
  return 0;
}

std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  // Entry 0 is the program's own name.
  for (int i = 1; list && i < count; ++i)
    arguments.emplace_back(list[i]);
  LocalFree(list);
  return arguments;
}

// Expansion goes one level deep: an "@" argument found inside a response file is kept as text.
std::vector<std::wstring> ArgumentsWithResponseFiles() {
  std::vector<std::wstring> out;
  for (const std::wstring& argument : Arguments()) {
    std::string bytes;
    if (argument.size() < 2 || argument[0] != L'@' || !ReadFileBytes(argument.substr(1), bytes)) {
      out.push_back(argument);
      continue;
    }
    std::wstring text;
    if (bytes.rfind("\xFF\xFE", 0) == 0)
      text = WideFromUtf16Le(bytes.substr(2));
    else
      text = Wide(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes);
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find_first_of(L"\r\n", start);
      if (end == std::wstring::npos)
        end = text.size();
      // The first word of a command line is the program's and is split differently: a stand-in.
      const std::wstring line = L"x " + text.substr(start, end - start);
      int count = 0;
      LPWSTR* list = CommandLineToArgvW(line.c_str(), &count);
      for (int i = 1; list && i < count; ++i)
        out.emplace_back(list[i]);
      LocalFree(list);
      // Steps over one break character, so "a b\r\nc" yields the pieces "a b", "" and "c"; the
      // empty one adds no argument.
      start = end + 1;
    }
  }
  return out;
}

// Quotes and backslashes stay untouched, which ltcspy's own splitting relies on: "C:\my
// tools\sn.exe" -k a gives -k a.
std::wstring RawArguments() {
  const wchar_t* p = GetCommandLineW();
  bool quoted = false;
  // The program's name ends at the first blank outside double quotes.
  for (; *p && (quoted || (*p != L' ' && *p != L'\t')); ++p)
    if (*p == L'"')
      quoted = !quoted;
  while (*p == L' ' || *p == L'\t')
    ++p;
  return p;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(file);
  return ok;
}

// Appends to bytes without clearing it, so callers pass an empty string.
bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
  // Shared for writing: under Wine the console host of a program that has just ended may still
  // hold the output file it inherited, and a read that refused to share would find nothing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  char buffer[8192];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read)
    bytes.append(buffer, read);
  CloseHandle(file);
  return true;
}

namespace {

// The first call measures, the second fills. Empty text returns early because the API treats a
// length of 0 as an error.
std::string Narrow(const std::wstring& text, UINT codePage) {
  if (text.empty())
    return {};
  const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

std::string OemText(const std::string& utf8) { return Narrow(Wide(utf8), CP_OEMCP); }

std::string Utf8(const std::wstring& text) { return Narrow(text, CP_UTF8); }

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty())
    return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::wstring WideFromUtf16Le(const std::string& bytes) {
  // wchar_t is UTF-16 little-endian here: the bytes are the text.
  std::wstring out(bytes.size() / 2, L'\0');
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
  return out;
}

// Writing through the handle bypasses the C runtime, whose text mode would turn "\r\n" into
// "\r\r\n".
void PrintLine(const std::string& line) {
  const std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace zvtool
