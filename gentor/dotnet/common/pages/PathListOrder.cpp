/*
 * Places a path by linear scans, ruling out duplicates first, so a list filled through InsertPath
 * alone keeps its folders above its files.
 */
#include "PathListOrder.h"

#include "TextCompare.h"

int FindPathIndex(const std::vector<std::u16string>& entries, std::u16string_view path) noexcept {
  for (size_t i = 0; i < entries.size(); ++i)
    if (EqualIgnoringCase(entries[i], path))
      return static_cast<int>(i);
  return -1;
}

int PathInsertPosition(const std::vector<std::u16string>& entries, std::u16string_view path) noexcept {
  if (FindPathIndex(entries, path) >= 0)
    return -1;
  // With two folders and then a file listed, a new folder gets 2; with folders only it falls
  // through to the end.
  if (IsFolderPath(path))
    for (size_t i = 0; i < entries.size(); ++i)
      if (!IsFolderPath(entries[i]))
        return static_cast<int>(i);
  return static_cast<int>(entries.size());
}

bool InsertPath(std::vector<std::u16string>& entries, std::u16string_view path) {
  const int at = PathInsertPosition(entries, path);
  if (at < 0)
    return false;
  entries.insert(entries.begin() + at, std::u16string(path));
  return true;
}
