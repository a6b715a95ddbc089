/*
 * Splits the dialog's answer at its zero characters; with several parts, the first is the folder
 * set before each of the others.
 */
#include "ChosenFiles.h"

std::vector<std::u16string> ChosenFilePaths(const std::u16string& result) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start < result.size() && result[start] != u'\0') {
    const size_t end = result.find(u'\0', start);
    const size_t stop = end == std::u16string::npos ? result.size() : end;
    parts.push_back(result.substr(start, stop - start));
    start = stop + 1;
  }
  if (parts.size() <= 1)
    return parts;
  std::u16string folder = parts.front();
  // No part is empty, since the loop ends at an empty one, so back() has a character.
  if (folder.back() != u'\\')
    folder += u'\\';
  std::vector<std::u16string> paths;
  for (size_t i = 1; i < parts.size(); ++i)
    paths.push_back(folder + parts[i]);
  return paths;
}
