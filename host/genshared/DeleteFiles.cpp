// Deletes the files of one folder that match a pattern (the C# sources of a previous build).
#include <windows.h>

#include <string>

#include "host/genshared.h"
#include "zv/wtext.h"

void ZVGenDeleteFiles(const char16_t* folder, const char16_t* pattern) {
  if (!folder || !folder[0] || !pattern || !pattern[0])
    return;
  std::wstring base = zv::wstring(folder);
  if (base.back() != L'\\')
    base += L'\\';
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((base + zv::wstring(pattern)).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return;
  do
    // Only files of this folder: a subfolder whose name matches stays with what it holds.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      DeleteFileW((base + found.cFileName).c_str());
  while (FindNextFileW(search, &found));
  FindClose(search);
}
