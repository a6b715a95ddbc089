/*
 * Reads a file's last-write time through a handle and breaks it into UTC calendar fields, giving
 * none as soon as a step fails.
 */
#include "FileTimes.h"

#include <windows.h>

#include "zv/wtext.h"

std::optional<RecordTime> FileWriteTime(const std::u16string& path) {
  if (path.empty())
    return std::nullopt;
  // CreateFileW opens a folder only with backup semantics, so a folder passed without its trailing
  // backslash gives none.
  const DWORD flags = path.back() == u'\\' ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL;
  HANDLE file = CreateFileW(zv::wide(path.c_str()), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return std::nullopt;
  FILETIME written{};
  SYSTEMTIME calendar{};
  const bool ok = GetFileTime(file, nullptr, nullptr, &written) && FileTimeToSystemTime(&written, &calendar);
  CloseHandle(file);
  if (!ok)
    return std::nullopt;
  RecordTime time;
  time.Year = calendar.wYear;
  time.Month = calendar.wMonth;
  time.Day = calendar.wDay;
  time.Hour = calendar.wHour;
  time.Minute = calendar.wMinute;
  time.Second = calendar.wSecond;
  return time;
}
