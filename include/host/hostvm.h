// hostvm: the IDE's run-time library (host strings of the interface kind, identifiers, lists).
#pragma once

#include <cstdint>

#include "host/ZVINameList.h"

// A host string of the interface kind (slot 3 is ZVIString::GetValue), one reference.
// Negative on failure, *out then none.
ZV_HOSTAPI ZVSTATUS CreateZVIString(const char16_t* text, ZVIString** out);

// An empty name list with one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS CreateZVINameList(ZVINameList** out);

// Copies an identifier; 0, or negative when either pointer is none.
ZV_HOSTAPI ZVSTATUS ZVCopyGUID(const ZVGUID* from, ZVGUID* to);

// Nonzero when both identifiers are equal (none equals nothing).
ZV_HOSTAPI std::int32_t ZVIsEqualGUID(const ZVGUID* a, const ZVGUID* b);
