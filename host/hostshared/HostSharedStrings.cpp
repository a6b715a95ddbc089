/*
 * Makes host strings through the createHostString template, instantiated for ZVISharedString.
 */
#include "HostString.h"
#include "host/hostshared.h"

ZVSTATUS ZVCreateString(const char16_t* text, ZVIString** out) {
  return zvhost::createHostString<ZVISharedString>(text, out);
}
