// How the IDE lists the Web Forms generator.
#pragma once

#include "Resources.h"
#include "host/ZVTypes.h"

constexpr ZVGUID WebFormClassId = {0xB2862E0E, 0x86F1, 0x493E, {0x85, 0xA0, 0x17, 0x3B, 0x0D, 0xE2, 0x2A, 0x37}};
constexpr const char16_t* WebFormName = u".Net Web Form Application";
constexpr const char16_t* WebFormDescription = u".Net Web Form Application Project Generator";
