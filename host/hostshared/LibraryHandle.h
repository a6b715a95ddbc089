// An open library of the stand-in: its path, how it was opened, the entry names it lists, and
// the entry being written. Entries written into a library are kept as files in the folder
// "<library>.entries" beside the library file, which the ZVL store rewrites on every entry close.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct OpenLibrary {
  std::wstring path;
  std::int32_t mode = 0;
  std::vector<std::u16string> entries;
  HANDLE entry = INVALID_HANDLE_VALUE;
};

// The folder that holds a library's written entries, with its trailing backslash.
std::wstring LibraryEntryFolder(const std::wstring& libraryPath);
// The names of the entries written into the library.
std::vector<std::u16string> WrittenLibraryEntries(const std::wstring& libraryPath);
