// The stand-in's library form of an entry name keeps the suffix's letters in capitals; the
// source form (as in an export header) in small letters.
#include "host/hostlibrary.h"

void ZVLibMapEntrySuffix(char16_t* suffix, std::int32_t length, char16_t, std::int32_t mode) {
  if (!suffix || (mode != ZVLibSuffixToLibrary && mode != ZVLibSuffixToSource))
    return;
  for (std::int32_t i = 0; i < length && suffix[i]; ++i) {
    const char16_t c = suffix[i];
    if (mode == ZVLibSuffixToLibrary && c >= u'a' && c <= u'z')
      suffix[i] = static_cast<char16_t>(c - u'a' + u'A');
    else if (mode == ZVLibSuffixToSource && c >= u'A' && c <= u'Z')
      suffix[i] = static_cast<char16_t>(c - u'A' + u'a');
  }
}
