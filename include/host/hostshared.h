// hostshared: the IDE's shared library (allocator, host strings). Functions are declared here as
// the modules call them; the stand-in in host/hostshared exports each under this exact name.
#pragma once

#include <cstdint>

#include "host/ZVIString.h"

// The host heap. Deliverables that use it forward their global allocation operators here.
ZV_HOSTAPI void* ZVMemAlloc(std::uint32_t bytes);  // none when out of memory
ZV_HOSTAPI void ZVMemFree(void* block);            // none is ignored

// A host string of the kind CZV_String holds (slot 3 compares; see ZVIString.h), one reference.
// Negative on failure, *out then none.
ZV_HOSTAPI ZVSTATUS ZVCreateString(const char16_t* text, ZVIString** out);

// Trims blanks and tabs in place (mode 1: both ends; 2: the front; 3: the end); answers `text`.
ZV_HOSTAPI char16_t* ZVTrimString(char16_t* text, std::int32_t mode);

class ZVILinkBuilder;
// A new object link for "<kind>://", one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVXmlNodeGetB(ZVIString* kind, ZVILinkBuilder** link);
// The link's text form, one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVXmlNodeGetA(ZVILinkBuilder* link, ZVIString** text);

class ZVIXmlDocumentFactory;
// The factory of the host's XML documents, one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVXmlCreateDocument(ZVIXmlDocumentFactory** factory);
