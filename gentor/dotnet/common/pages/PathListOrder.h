// Where the file list pages put a path: folders (ending in a backslash) above files, no path
// twice (compared ignoring case).
#pragma once

#include <string_view>
#include <vector>
#include <string>

// Index of the first entry equal to `path` ignoring case, or -1.
int FindPathIndex(const std::vector<std::u16string>& entries, std::u16string_view path) noexcept;

// Where `path` goes: -1 when it is listed already; a file at the end; a folder before the first
// entry that is not a folder.
int PathInsertPosition(const std::vector<std::u16string>& entries, std::u16string_view path) noexcept;

// Inserts `path` at its position; false when it was listed already.
bool InsertPath(std::vector<std::u16string>& entries, std::u16string_view path);

inline bool IsFolderPath(std::u16string_view path) noexcept { return !path.empty() && path.back() == u'\\'; }
