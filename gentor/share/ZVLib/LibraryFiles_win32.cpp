/*
 * Answers the library reader's two file-system questions through the Windows API, turning a failed
 * call into an empty optional.
 */
#include "LibraryFiles.h"

#include <zv/wtext.h>

#include <windows.h>

namespace zvlib {

std::optional<std::u16string> SearchLibraryPath(std::u16string_view name) {
  constexpr DWORD kLongest = 1023;
  std::wstring bare = zv::wstring(name);
  wchar_t found[kLongest + 1];
  DWORD length = SearchPathW(nullptr, bare.c_str(), nullptr, kLongest + 1, found, nullptr);
  // When the path does not fit, the call returns the size it needs, which is above 1023.
  if (length == 0 || length > kLongest) return std::nullopt;
  return zv::u16string(std::wstring_view(found, length));
}

std::optional<FileTime> LastWriteTime(std::u16string_view path) {
  if (path.find(u'\0') != std::u16string_view::npos) return std::nullopt;
  std::wstring name = zv::wstring(path);
  // A file that another process holds open for writing fails to open here, so CheckChanged builds
  // again.
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  FILETIME written{};
  BOOL ok = GetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return (static_cast<FileTime>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
}

}  // namespace zvlib
