// The host libraries of the IDE's previous generation that the gateway generator links:
// legacyvm (host strings, identifiers, the generator registry, host value objects), legacyshared
// (host allocator, dialog command hook, property sheet, open-file dialog), legacysys (help file
// path) and legacydev (linked, nothing called). Functions these share with the current host
// libraries keep their names and are declared once, in hostvm.h and hostshared.h; the import
// library a module links decides which DLL answers them. Windows records travel as void* so that
// this header stays portable.
#pragma once

#include <cstdint>

#include "host/ZVIClassDef.h"
#include "host/hostshared.h"
#include "host/hostvm.h"

// legacyvm: a host object of the kind `query` (ZVQueryHostValue: a ZVIHostValue) for `owner`
// (the project target), one reference. Negative on failure, *out then none.
ZV_HOSTAPI ZVSTATUS ZVQueryZVIObject(ZVIUnknown* owner, std::int32_t query, ZVIUnknown** out);

// legacyshared: `count` elements of `size` bytes from the host heap, zeroed; none when out of
// memory or when the product overflows.
ZV_HOSTAPI void* ZVMemAllocArray(std::uint32_t count, std::uint32_t size);

// legacyshared: the IDE's look at every command of a generator's property page (page object,
// dialog window, WM_COMMAND and its two parameters). Its answer is the host's.
ZV_HOSTAPI std::intptr_t ZVDialogCommandHook(void* page, ZVHWND dialog, std::uint32_t message, std::uintptr_t wParam,
                                             std::intptr_t lParam);

// legacyshared: shows a property sheet from a PROPSHEETHEADERW; the sheet's answer.
ZV_HOSTAPI std::intptr_t ZVPropertySheet(const void* header);

// legacyshared: the open-file dialog over an OPENFILENAMEW; nonzero when a file was chosen.
ZV_HOSTAPI std::int32_t ZVGetOpenFileName(void* record);

// legacysys: the full path of a product help file into `buffer` (`capacity` characters,
// terminator included); nonzero when it fitted.
ZV_HOSTAPI std::int32_t ZVGetHelpFilePath(const char16_t* fileName, char16_t* buffer, std::int32_t capacity);
