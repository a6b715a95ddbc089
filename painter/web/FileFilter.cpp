/*
 * Copies the parts one by one and gives each its zero, even a last part that the length cuts off
 * before its own: "A", zero, "B" becomes "A", zero, "B", zero, zero.
 */
#include "FileFilter.h"

std::u16string DialogFilter(const char16_t* text, std::size_t length) {
  std::u16string filter;
  std::size_t start = 0;
  while (text && start < length && text[start] != 0) {
    std::size_t end = start;
    while (end < length && text[end] != 0)
      ++end;
    filter.append(text + start, end - start);
    filter += u'\0';
    start = end + 1;
  }
  filter += u'\0';
  if (filter.size() == 1)
    filter += u'\0';  // no parts: the dialog still needs its double zero
  return filter;
}
