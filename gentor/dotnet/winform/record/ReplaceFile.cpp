/*
 * Replaces a file's contents in one step. finalPath resolves the target first, so that the
 * attributes, the folder and the move all concern the same file; the bytes are then written,
 * flushed and closed before the move. A failure after the temporary file exists deletes it and
 * returns false.
 */
#include "ReplaceFile.h"

#include <windows.h>

#include <random>

namespace {

// The file a path names in the end: a symbolic link's target, or the path itself.
std::wstring finalPath(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return path;
  wchar_t buffer[32768];
  DWORD n = GetFinalPathNameByHandleW(file, buffer, 32768, FILE_NAME_NORMALIZED);
  CloseHandle(file);
  if (n == 0 || n >= 32768)
    return path;
  std::wstring resolved(buffer, n);
  // \\?\C:\out\a.xml becomes C:\out\a.xml. The UNC form is kept, because without these four
  // characters it would no longer name a network path.
  if (resolved.rfind(L"\\\\?\\", 0) == 0 && resolved.rfind(L"\\\\?\\UNC\\", 0) != 0)
    resolved.erase(0, 4);
  return resolved;
}

}  // namespace

bool ReplaceFileContents(const std::wstring& requested, std::string_view bytes) {
  std::wstring path = finalPath(requested);
  DWORD attributes = GetFileAttributesW(path.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  std::size_t slash = path.find_last_of(L"\\/");
  std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
  std::random_device random;
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring temporary;
  for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
    wchar_t name[32];
    wsprintfW(name, L"~zv%08x%08x.tmp", random(), random());
    temporary = folder + name;
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    // Only a clash of names is worth another try; other errors would meet the next name too.
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      return false;
  }
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  // Comparing the sizes also catches input of 4 GB or more, whose length the DWORD cast cuts.
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && FlushFileBuffers(file);
  CloseHandle(file);
  // For a new target, FILE_ATTRIBUTE_NORMAL clears the temporary mark.
  ok = ok && SetFileAttributesW(temporary.c_str(), exists ? attributes : FILE_ATTRIBUTE_NORMAL) &&
       MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok)
    DeleteFileW(temporary.c_str());
  return ok;
}
