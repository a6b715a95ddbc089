// Who the gateway generator is to the IDE.
#pragma once

#include "host/ZVTypes.h"

// The generator class of "Web.ZV" projects.
constexpr ZVGUID CLSID_GatewayGenerator = {0xDA7487C2, 0x3843, 0x11D2, {0xB3, 0x0F, 0x00, 0x60, 0x08, 0x25, 0xA5, 0x21}};

constexpr char16_t kGatewayName[] = u"Web.ZV";
constexpr char16_t kGatewayDescription[] = u"Zolvar C++ Code Generator";
