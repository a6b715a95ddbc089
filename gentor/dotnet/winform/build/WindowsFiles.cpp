/*
 * Wraps two Win32 reads, an environment value and a file's bytes, in standard strings.
 */
#include "WindowsFiles.h"

#include <windows.h>

std::wstring EnvironmentValue(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
  // When the value does not fit, the call returns the size it needs, which is not below MAX_PATH,
  // so a long value is dropped whole, never cut.
  return n > 0 && n < MAX_PATH ? value : L"";
}

bool ReadBoundedFile(const std::wstring& path, std::size_t limit, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  bytes.clear();
  char chunk[4096];
  DWORD read = 0;
  // The size is tested before each read, so the bound works in whole chunks: with limit 5000, full
  // reads stop at 8192 bytes.
  while (bytes.size() < limit && ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read > 0)
    bytes.append(chunk, read);
  CloseHandle(file);
  return true;
}
