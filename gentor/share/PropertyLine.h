// How one value goes into the project property stream, where a line ends at CR LF and nothing
// is escaped: a line break inside a value would end the line early and shift every later key,
// so each CR and LF of a value is stored as a blank.
#pragma once

#include <string>
#include <string_view>

inline std::u16string PropertyLineText(std::u16string_view value) {
  std::u16string line(value);
  for (char16_t& c : line)
    if (c == u'\r' || c == u'\n')
      c = u' ';
  return line;
}
