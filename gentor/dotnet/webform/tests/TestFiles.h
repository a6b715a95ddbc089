// Files and stored settings of the Web Forms tests that drive aspxtarget.dll under Wine.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "zv/wtext.h"

// Makes every folder of a path that ends with a backslash.
inline void makeFolder(const std::u16string& folder) {
  for (size_t at = folder.find(u'\\', 3); at != std::u16string::npos; at = folder.find(u'\\', at + 1))
    CreateDirectoryW(zv::wstring(folder.substr(0, at)).c_str(), nullptr);
}

inline void writeFile(const std::u16string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The whole file; empty when it cannot be read. Shared for writing: under Wine the console host of
// a program that has just ended may still hold the output file it inherited.
inline std::string readFile(const std::u16string& path) {
  std::string bytes;
  HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read)
    bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

inline bool fileExists(const std::u16string& path) {
  return GetFileAttributesW(zv::wide(path.c_str())) != INVALID_FILE_ATTRIBUTES;
}

// The number of files that match a pattern ("C:\\x\\*.bat").
inline int filesMatching(const std::u16string& pattern) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(zv::wide(pattern.c_str()), &data);
  int n = 0;
  for (bool more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileW(find, &data))
    ++n;
  if (find != INVALID_HANDLE_VALUE)
    FindClose(find);
  return n;
}

// Replaces the value of the stream line "key:..." (the list count line for a list).
inline void setLine(std::u16string& text, const std::u16string& key, const std::u16string& value) {
  size_t at = text.rfind(u"\n" + key + u":", text.size());
  at = text.compare(0, key.size() + 1, key + u":") == 0 ? 0 : (at == std::u16string::npos ? at : at + 1);
  ASSERT_NE(std::u16string::npos, at) << std::string(key.begin(), key.end());
  size_t end = text.find(u"\r\n", at);
  text.replace(at, end - at, key + u":" + value);
}
