/*
 * Turns path lists and version numbers into single texts.
 */
#include "TranslatorInput.h"

#include <string>

std::u16string JoinedPaths(const std::vector<std::u16string>& paths) {
  std::u16string joined;
  for (const std::u16string& path : paths)
    joined += (joined.empty() ? u"" : u";") + path;
  return joined;
}

std::u16string VersionText(const std::int32_t (&numbers)[4]) {
  std::u16string text;
  for (int i = 0; i < 4; ++i) {
    const std::string number = std::to_string(numbers[i]);
    text += (i ? u"." : u"") + std::u16string(number.begin(), number.end());
  }
  return text;
}
