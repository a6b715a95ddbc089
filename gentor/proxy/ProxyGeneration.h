// The generation step of a proxy build: for every selected entry the engine is asked for Quillon
// sources. A port entry gives one proxy; any other entry gives a proxy for each port of its
// service, or, when the service has no ports (always so with the .NET engine), the sources of the
// structure or whole service of that name. Proxy names map "/", "\" and "." to "_" and avoid
// Quillon's words; a name that maps to the identifier of an earlier proxy of the build gets a
// suffix ("_2", "_3", ...). Every port that yields nothing adds a message and the others still build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ProxyProject.h"
#include "WsdlEngine.h"
#include "ZVGStringList.h"

// Appends to `proxies` and `structures`, adds warnings and errors to `messages`; answers the
// number of entries walked. `capture`, when given, receives the capture file's blocks.
std::int32_t GenerateProxySources(WsdlEngine& engine, const ZVGWPGServerInfo& info,
                                  ZVGWPGSelectionList& selection, ZVGStringList& proxies, ZVGStringList& structures,
                                  ZVGStringList& messages, std::string* capture = nullptr);

// The capture file's block for the texts one engine call returned for a service.
std::string ReturnedFilesCaptureBlock(std::u16string_view service, const ZVGStringList& texts, std::int32_t count);
