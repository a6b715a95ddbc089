/*
 * Finds the folder of a loaded module and loads a DLL by full path from there.
 */
#include "ModuleLibrary.h"

std::wstring ModuleFolderOf(const void* address) {
  HMODULE module = nullptr;
  // A null address skips the lookup and leaves module null, which GetModuleFileNameW takes as the
  // host program.
  if (address && !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                     static_cast<LPCWSTR>(address), &module))
    return {};
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0)
      return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    // An answer as long as the buffer means the path was cut off, so the room doubles, from 260 to
    // 520 and so on.
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

HMODULE LoadBesideModule(const wchar_t* fileName) {
  if (!fileName || !*fileName)
    return nullptr;
  static const char anchor = 0;  // an address inside the calling module
  for (const std::wstring& folder : {ModuleFolderOf(&anchor), ModuleFolderOf(nullptr)}) {
    // An unknown folder is skipped, since the bare file name would bring back the search path.
    if (folder.empty())
      continue;
    const std::wstring path = folder + fileName;
    // The altered search path lets the library find its own dependencies beside it.
    if (HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
      return library;
  }
  return nullptr;
}
