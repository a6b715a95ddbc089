// Who the proxy wizard module is to the IDE: its generator class, its file name and its texts.
#pragma once

#include "host/ZVTypes.h"

// Shared by proxywizard and wcfwizard: both are the IDE's "Web Service Proxy" project kind.
constexpr ZVGUID kProxyGeneratorClassId = {0x1B1DCEE2, 0xE514, 0x11D1, {0xB3, 0x0A, 0x00, 0x60, 0x08, 0x92, 0x5B, 0xD4}};
#ifdef ZV_WCF_WIZARD
constexpr const char16_t* kProxyModuleName = u"wcfwizard.dll";
#else
constexpr const char16_t* kProxyModuleName = u"proxywizard.dll";
#endif
constexpr const char16_t* kProxyHostLibrary = u"hostvm.dll";
constexpr const char16_t* kProxyGeneratorName = u"Web Service Proxy";
constexpr const char16_t* kProxyGeneratorDescription = u"Zolvar Web Service Proxy Generator";
