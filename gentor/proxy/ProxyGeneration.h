// The generation step of a proxy build: for every selected entry the engine is asked for Quillon
// sources. A port entry gives one proxy; any other entry gives a proxy for each port of its
// service, or, when the service has no ports (always so with the .NET engine), the sources of the
// structure or whole service of that name. Proxy names map "/", "\" and "." to "_" and avoid
// Quillon's words; every port that yields nothing adds a message and the others still build.
#pragma once

#include <cstdint>

#include "ProxyProject.h"
#include "WsdlEngineFacade.h"
#include "ZVGStringList.h"

// Appends to `proxies` and `structures`, adds warnings and errors to `messages`; answers the
// number of entries walked.
std::int32_t GenerateProxySources(WsdlEngineFacade& engine, const ZVGWPGServerInfo& info,
                                  ZVGWPGSelectionList& selection, ZVGStringList& proxies, ZVGStringList& structures,
                                  ZVGStringList& messages);
