// Entering a generator module into the IDE's generator registry and removing it again: the
// bodies of a generator module's DllRegisterServer and DllUnregisterServer exports.
//
// The registry lives in the host's run-time library, which the module reaches only by name for
// the length of the call (its export CreateZVIGeneratorRegistry). Each module describes itself
// with a GeneratorIdentity. No message is shown; every failure is only the returned status.
#pragma once

#include "host/ZVIGeneratorRegistry.h"

// A host function that makes an interface host string (hostvm's CreateZVIString, or the legacy
// run-time library's) with one reference.
using ZVCreateStringProc = ZVSTATUS (*)(const char16_t* text, ZVIString** out);

struct GeneratorIdentity {
  ZVGUID ClassId;                  // the generator class the module enters
  const char16_t* ModuleName;      // the module's own file name, e.g. u"proxywizard.dll"
  const char16_t* HostLibrary;     // the run-time library holding the registry, e.g. u"hostvm.dll"
  ZVCreateStringProc CreateString; // makes the module-name string handed to the registry
};

// DllRegisterServer: registers the module name under the class id. 0 on success.
ZVSTATUS RegisterGeneratorModule(const GeneratorIdentity& identity) noexcept;
// DllUnregisterServer: removes the class id.
ZVSTATUS UnregisterGeneratorModule(const GeneratorIdentity& identity) noexcept;

// The registry of the host library (one reference in *registry), or 0x80043C00 when the library
// or its export is missing; otherwise the export's own status. The library stays loaded.
ZVSTATUS GetGeneratorRegistry(const char16_t* hostLibrary, ZVIGeneratorRegistry** registry) noexcept;
ZVSTATUS RegisterGenerator(const char16_t* hostLibrary, const ZVGUID& classId, void* reserved,
                           ZVIString* module) noexcept;
ZVSTATUS UnregisterGenerator(const char16_t* hostLibrary, const ZVGUID& classId) noexcept;
