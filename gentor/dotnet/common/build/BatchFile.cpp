#include "BatchFile.h"

#include "BatchQuoting.h"
#include "zv/wtext.h"

bool BatchFileBytes(std::u16string_view text, std::string& bytes) {
  bytes.clear();
  if (text.empty())
    return true;
  const std::wstring wide = zv::wstring(text);
  const UINT page = GetOEMCP();
  BOOL lost = FALSE;
  const int n = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, &lost);
  if (n <= 0 || lost)
    return false;
  bytes.resize(static_cast<size_t>(n));
  WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr,
                      &lost);
  // Read back as cmd reads it: a page without a "lost" flag of its own still has to give the
  // same text.
  std::wstring back(wide.size() + 1, L'\0');
  const int m = MultiByteToWideChar(page, 0, bytes.data(), n, back.data(), static_cast<int>(back.size()));
  return !lost && m >= 0 && back.compare(0, static_cast<size_t>(m), wide) == 0 && static_cast<size_t>(m) == wide.size();
}

bool SayableInBatch(std::u16string_view text) {
  std::string bytes;
  return BatchQuotable(text) && BatchFileBytes(text, bytes);
}

std::u16string BatchPathText(const std::u16string& path) {
  if (SayableInBatch(path))
    return path;
  // The folders up to the last name the code page lacks go by their short form; the names after
  // it (a file's own name, a folder still to be made) stay as written.
  std::size_t end = path.size();
  for (std::size_t start = path.rfind(u'\\'); ; start = path.rfind(u'\\', start - 1)) {
    const std::size_t from = start == std::u16string::npos ? 0 : start + 1;
    if (!SayableInBatch(path.substr(from, end - from)))
      break;
    if (start == std::u16string::npos || start == 0)
      return {};  // every name is sayable: the whole is not (a quote, a line break)
    end = start;
  }
  const std::wstring existing = zv::wstring(path.substr(0, end));
  const DWORD n = GetShortPathNameW(existing.c_str(), nullptr, 0);
  if (n == 0)
    return {};
  std::wstring shortForm(n, L'\0');
  const DWORD m = GetShortPathNameW(existing.c_str(), shortForm.data(), n);
  if (m == 0 || m >= n)
    return {};
  shortForm.resize(m);
  const std::u16string text = zv::u16string(shortForm) + path.substr(end);
  return SayableInBatch(text) ? text : std::u16string();
}

bool WriteBatchFile(const std::u16string& path, std::u16string_view text) {
  std::string bytes;
  if (!BatchFileBytes(text, bytes))
    return false;
  HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  return CloseHandle(file) && ok;
}

FILETIME RunStartTime() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{};
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  t.QuadPart -= 2ull * 10000000ull;  // FAT keeps write times to two seconds
  now.dwLowDateTime = t.LowPart;
  now.dwHighDateTime = t.HighPart;
  return now;
}

bool FileWrittenSince(const std::u16string& path, const FILETIME& since) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(zv::wide(path.c_str()), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  return CompareFileTime(&data.ftLastWriteTime, &since) >= 0;
}
