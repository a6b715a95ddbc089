// Whether a text can name a file at all.
#include <string_view>

#include "host/genshared.h"

std::int32_t ZVGenIsValidPath(const char16_t* path) {
  if (!path || !path[0])
    return 0;
  std::u16string_view text(path);
  for (char16_t c : text)
    if (c < 0x20 || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|')
      return 0;
  return 1;
}
