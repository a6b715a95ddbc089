/*
 * Converts between leading blanks and a width in columns.
 */
#include "Indentation.h"

#include <algorithm>

namespace zv {

LeadingBlanks MeasureLeadingBlanks(std::u16string_view line, int32_t limit, int32_t tabWidth) {
  LeadingBlanks blanks;
  int32_t end = std::clamp(limit, 0, static_cast<int32_t>(line.size()));
  for (; blanks.count < end; ++blanks.count) {
    char16_t c = line[static_cast<size_t>(blanks.count)];
    if (c != u' ' && c != u'\t')
      break;
    // A tab adds the full tab width at any column: with 4, a space and a tab give 5.
    blanks.width += c == u'\t' ? tabWidth : 1;
  }
  return blanks;
}

std::u16string MakeIndentation(int32_t width, int32_t tabWidth, bool expandTabs) {
  if (width <= 0)
    return {};
  // This also keeps a zero tab width from the division below.
  if (expandTabs || tabWidth <= 0)
    return std::u16string(static_cast<size_t>(width), u' ');
  // Width 10 with tab width 4 gives two tabs and two spaces.
  std::u16string indent(static_cast<size_t>(width / tabWidth), u'\t');
  indent.append(static_cast<size_t>(width % tabWidth), u' ');
  return indent;
}

}  // namespace zv
