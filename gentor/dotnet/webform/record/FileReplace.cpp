/*
 * Replaces a file by following a link to the real path, refusing a folder or read-only target,
 * creating an empty temporary file in the same folder, letting the caller fill it, and moving it
 * over the target. Sharing the folder keeps the move a rename on one volume. When writing or
 * moving fails, the temporary file is deleted.
 */
#include "FileReplace.h"

#include <windows.h>
#include <objbase.h>

#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// The path a link leads to; the path itself when it is no link or cannot be followed.
std::wstring finalPath(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return path;
  // An access of 0 is enough to ask for the path, and backup semantics lets a folder be opened
  // too.
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return path;
  wchar_t buffer[MAX_PATH * 2] = {};
  DWORD n = GetFinalPathNameByHandleW(file, buffer, MAX_PATH * 2, FILE_NAME_NORMALIZED);
  CloseHandle(file);
  // Zero is a failure; a count of at least the buffer size means the path did not fit.
  if (n == 0 || n >= MAX_PATH * 2)
    return path;
  std::wstring resolved(buffer, n);
  // Turns \\?\C:\data\a.xml into C:\data\a.xml. The UNC form keeps its prefix, because cutting
  // four characters would leave UNC\server, a relative path.
  if (resolved.rfind(L"\\\\?\\", 0) == 0 && resolved.rfind(L"\\\\?\\UNC\\", 0) != 0)
    resolved.erase(0, 4);
  return resolved;
}

// A new empty file beside `target` with a name nobody can guess, created exclusively.
std::wstring createTemporaryBeside(const std::wstring& target) {
  size_t slash = target.find_last_of(L"\\/");
  std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  for (int attempt = 0; attempt < 8; ++attempt) {
    GUID guid{};
    if (CoCreateGuid(&guid) != S_OK)
      return {};
    std::u16string unique = zv::format(u"%08x%04x%04x", static_cast<unsigned>(guid.Data1),
                                       static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3));
    for (unsigned char byte : guid.Data4)
      unique += zv::format(u"%02x", static_cast<unsigned>(byte));
    std::wstring name = folder + L"~zv" + zv::wstring(unique) + L".tmp";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      // Closed at once but left on disk, which reserves the name until the callback opens it.
      CloseHandle(file);
      return name;
    }
    // Only a name already taken is worth another try; a missing folder or denied access would fail
    // the same way again.
    if (GetLastError() != ERROR_FILE_EXISTS)
      return {};
  }
  return {};
}

}  // namespace

bool ReplaceFileContent(const std::wstring& target, const std::function<bool(const std::wstring&)>& write) {
  const std::wstring path = finalPath(target);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  const std::wstring temporary = createTemporaryBeside(path);
  if (temporary.empty())
    return false;
  bool ok = write(temporary);
  // The moved file brings its own attributes along, so the target's are copied first.
  // FILE_ATTRIBUTE_NORMAL is removed because it is valid only on its own.
  if (ok && attributes != INVALID_FILE_ATTRIBUTES)
    SetFileAttributesW(temporary.c_str(), attributes & ~FILE_ATTRIBUTE_NORMAL);
  ok = ok && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok)
    DeleteFileW(temporary.c_str());
  return ok;
}
