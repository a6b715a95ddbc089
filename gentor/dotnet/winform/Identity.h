// How the IDE lists the desktop generator.
#pragma once

#include "host/ZVTypes.h"

constexpr ZVGUID WinFrmClassId = {0xBC707035, 0x5C76, 0x4FF9, {0xA7, 0xCF, 0xA3, 0x0D, 0x60, 0x0F, 0xED, 0x21}};
constexpr const char16_t* WinFrmName = u".Net Win Form Application";
