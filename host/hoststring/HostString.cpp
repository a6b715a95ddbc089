/*
 * Counts UTF-16 units before the terminating zero; text must not be null.
 */
#include "HostString.h"

namespace zvhost {

std::int32_t textLength(const char16_t* text) noexcept {
  std::int32_t n = 0;
  while (text[n])
    ++n;
  return n;
}

}  // namespace zvhost
