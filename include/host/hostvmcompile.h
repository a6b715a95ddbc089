// hostvm: compile sessions over a list of libraries, in which entries are imported and compiled.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// A compile session over the libraries; *status non-zero when it opened. None on failure.
ZV_HOSTAPI void* ZVVMOpenSession(void*, void*, const char16_t* const* libraries, std::int32_t count,
                                 void* libraryContext, void*, void*, std::int32_t* status);
ZV_HOSTAPI void ZVVMStartGenSession(void* session);
// The index of the library in the session's list, 0xFFFF when it is not there.
ZV_HOSTAPI std::uint32_t ZVVMFindLibrary(void* session, const char16_t* path, const char16_t* entry);
ZV_HOSTAPI std::int32_t ZVVMIsLibraryLocked(void* session, std::uint32_t index);
// 0 when the entry could not be imported.
ZV_HOSTAPI std::int32_t ZVVMImportEntry(void* session, const char16_t* path, const char16_t* entry, std::int32_t);
// Non-zero when the entry compiled.
ZV_HOSTAPI std::int32_t ZVVMCompileEntry(void* session, const char16_t* path, const char16_t* entry);
ZV_HOSTAPI void ZVVMCloseSession(void* session);
constexpr std::uint32_t ZVVMLibraryNotFound = 0xFFFF;
