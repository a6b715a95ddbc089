// Measuring and writing a line's indentation for the indenter binding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

struct LeadingBlanks {
  int32_t count = 0;  // spaces and tabs at the line's start, within the first `limit` characters
  int32_t width = 0;  // their width: a tab counts the tab width, a space 1
};

LeadingBlanks MeasureLeadingBlanks(std::u16string_view line, int32_t limit, int32_t tabWidth);

// Indentation of `width` columns: tabs then spaces, or spaces only with expand tabs.
std::u16string MakeIndentation(int32_t width, int32_t tabWidth, bool expandTabs);

}  // namespace zv
