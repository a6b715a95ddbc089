/*
 * Copies and compares GUIDs; a null pointer fails the copy and never compares equal.
 */
#include "host/ZVGuids.h"
#include "host/hostvm.h"

ZVSTATUS ZVCopyGUID(const ZVGUID* from, ZVGUID* to) {
  if (!from || !to)
    return ZV_FAIL;
  *to = *from;
  return ZV_OK;
}

std::int32_t ZVIsEqualGUID(const ZVGUID* a, const ZVGUID* b) { return a && b && ZVSameGUID(*a, *b) ? 1 : 0; }
