// Folder questions: whether a path names a folder, and where the product keeps its tools (the
// stand-in's own folder: the build puts every program and module in one folder).
#include <windows.h>

#include "host/genshared.h"
#include "zv/wtext.h"

std::int32_t ZVGenIsFolder(const char16_t* path) {
  if (!path)
    return 0;
  DWORD attributes = GetFileAttributesW(zv::wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

void ZVGenGetToolFolder(char16_t* folder) {
  if (!folder)
    return;
  constexpr DWORD kChars = 512;
  wchar_t path[kChars] = {};
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ZVGenGetToolFolder), &self);
  DWORD n = GetModuleFileNameW(self, path, kChars);
  if (n == 0 || n >= kChars)
    n = 0;
  while (n > 0 && path[n - 1] != L'\\')
    --n;
  for (DWORD i = 0; i < n; ++i)
    folder[i] = static_cast<char16_t>(path[i]);
  folder[n] = 0;
}
