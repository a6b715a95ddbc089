// Small helpers shared by the regex tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Regex.h"

namespace zv::test {

// Where group `group` of the program's last match lies in the subject, as "start-end", or "none".
inline std::string Span(const RegexProgram& program, int group = 0) {
  if (program.start[group] < 0) return "none";
  return std::to_string(program.matchStart + program.start[group]) + "-" +
         std::to_string(program.matchStart + program.end[group]);
}

// "refused", "no match" or the span of the whole match.
inline std::string Find(std::u16string_view pattern, std::u16string_view subject, bool startsLine = true,
                        bool ignoreCase = false) {
  auto program = RegexCompile(pattern);
  if (!program) return "refused";
  if (!RegexExec(*program, subject, startsLine, ignoreCase)) return "no match";
  return Span(*program);
}

// Narrow text of ASCII UTF-16, for failure messages.
inline std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) out += unit < 0x80 ? static_cast<char>(unit) : '?';
  return out;
}

}  // namespace zv::test
