/*
 * Finds where one colouring element ends: the class of its first character picks a test, and the
 * scan runs on while the following characters pass it.
 */
#include "DefaultScanner.h"

#include <cwctype>

namespace zv {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsLetter(char16_t c) { return std::iswalpha(static_cast<wint_t>(c)) != 0; }
bool IsWordPart(char16_t c) { return c == u'_' || std::iswalnum(static_cast<wint_t>(c)) != 0; }

}  // namespace

int32_t DefaultScan(uint32_t* state, const char16_t* characters, int32_t length, int32_t* position,
                    int32_t* flag) noexcept {
  if (state)
    *state = 0;
  if (flag)
    *flag = 0;
  // An unusable argument leaves *position as it was, and the return value is 0 just as on success.
  if (!position || !characters || *position < 0 || *position >= length)
    return 0;
  int32_t at = *position;
  char16_t first = characters[at];
  // Which characters continue the element that the first one starts.
  bool (*continues)(char16_t) = IsBlank(first)    ? IsBlank
                                : IsLetter(first) ? IsWordPart
                                                  : +[](char16_t c) { return !IsBlank(c) && !IsLetter(c); };
  // From column 0 of "ab_1+c" this stops at 3. A leading underscore or digit is not a letter, so
  // "1_a" from column 0 ends at 1.
  while (at + 1 < length && continues(characters[at + 1]))
    ++at;
  *position = at;
  return 0;
}

}  // namespace zv
