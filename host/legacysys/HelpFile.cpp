// Help files lie in the host program's folder.
#include <windows.h>

#include <string>

#include "host/legacy.h"
#include "zv/wtext.h"

std::int32_t ZVGetHelpFilePath(const char16_t* fileName, char16_t* buffer, std::int32_t capacity) {
  if (!fileName || !buffer || capacity <= 0)
    return 0;
  wchar_t program[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  // A result of MAX_PATH means the path was cut; the folder is then left empty and the bare file
  // name is returned.
  std::wstring path(program, length < MAX_PATH ? length : 0);
  // Keeps the last separator: C:\app\host.exe becomes C:\app\.
  path.erase(path.find_last_of(L"\\/") == std::wstring::npos ? 0 : path.find_last_of(L"\\/") + 1);
  path += zv::wide(fileName);
  // Equal size fails too, because the terminator needs a place.
  if (path.size() >= static_cast<std::size_t>(capacity)) {
    buffer[0] = 0;
    return 0;
  }
  path.copy(zv::wide(buffer), path.size());
  buffer[path.size()] = 0;
  return 1;
}
