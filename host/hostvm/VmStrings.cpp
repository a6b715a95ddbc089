/*
 * Makes host strings from UTF-16 text through the shared createHostString template.
 */
#include "HostString.h"
#include "host/hostvm.h"

ZVSTATUS CreateZVIString(const char16_t* text, ZVIString** out) {
  return zvhost::createHostString<ZVIString>(text, out);
}
