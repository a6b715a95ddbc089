// The host's library services a proxy build uses: writing entries into a ZVL library and finding
// them (hostshared), and the mapping of an entry name's suffix between the form of an export
// header and the library's own form (hostlibrary).
#pragma once

#include <cstdint>

#include "host/hostshared.h"

// ZVLibOpen modes.
constexpr std::int32_t ZVLibOpenRead = 1;
constexpr std::int32_t ZVLibOpenWrite = 2;
// ZVLibFindEntry's answer for an entry the library does not hold.
constexpr std::int32_t ZVLibEntryNotFound = -12;

// Lets the session let go of a library before it is set up again.
ZV_HOSTAPI void ZVLibReleaseSession(void* context, const char16_t* path);
// Creates the library, or empties an existing one, with the comment; 0 on success.
ZV_HOSTAPI std::int32_t ZVLibSetSessionText(void* context, const char16_t* path, const char16_t* comments);
// Opens an entry of a library opened for writing (mode 3: replace); 0 when it is open.
ZV_HOSTAPI std::int32_t ZVLibEntryCreate(void* library, const char16_t* name, std::int32_t mode, const char16_t* comment);
// Writes bytes into the open entry; answers the bytes written.
ZV_HOSTAPI std::int32_t ZVLibEntryWrite(void* library, const void* data, std::uint32_t bytes);
ZV_HOSTAPI void ZVLibEntryClose(void* library);
// 0 when the library holds the entry, ZVLibEntryNotFound when it does not.
ZV_HOSTAPI std::int32_t ZVLibFindEntry(void* library, const char16_t* name);

// Converts an entry name's suffix in place: mode 1 to the library form, mode 3 back.
ZV_HOSTAPI void ZVLibMapEntrySuffix(char16_t* suffix, std::int32_t length, char16_t kind, std::int32_t mode);
constexpr std::int32_t ZVLibSuffixToLibrary = 1;
constexpr std::int32_t ZVLibSuffixToSource = 3;
