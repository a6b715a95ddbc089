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

// A library list as an array of paths: the list of the target whose information record (or the
// virtual-machine session) is `owner`, with its number in *count; none when there is none. Given
// back with ZVVMFreeStringArray.
ZV_HOSTAPI char16_t** ZVVMGetLibraryList(void* owner, std::int32_t* count);
ZV_HOSTAPI void ZVVMFreeStringArray(char16_t** array, std::int32_t count);

// Builds the compiled form (ZVD file) `target` of `count` libraries with the virtual machine
// `vm`; `flags` holds one word per library (3: a ZVD of the whole library). The six trailing
// words are the host's (0). Nonzero when the file was built. ZVVMFinishBuild ends a series of
// builds that all succeeded.
ZV_HOSTAPI std::int32_t ZVVMBuildLibrary(void* vm, const char16_t* target, std::int32_t count,
                                         const char16_t* const* libraries, const std::int32_t* flags, std::intptr_t,
                                         std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);
ZV_HOSTAPI void ZVVMFinishBuild(void* vm);
