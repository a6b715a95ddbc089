/*
 * Trims blanks and tabs in the caller's own buffer, shifting the rest to its front: mode 1 cuts
 * both ends, 2 the start, 3 the end, others nothing.
 */
#include "host/hostshared.h"

char16_t* ZVTrimString(char16_t* text, std::int32_t mode) {
  if (!text)
    return text;
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  size_t length = 0;
  while (text[length])
    ++length;
  size_t start = 0, end = length;
  if (mode == 1 || mode == 2)
    while (start < end && blank(text[start]))
      ++start;
  if (mode == 1 || mode == 3)
    while (end > start && blank(text[end - 1]))
      --end;
  for (size_t i = start; i < end; ++i)
    text[i - start] = text[i];
  text[end - start] = 0;
  return text;
}
