// The IDE's registry of generators, kept by the host's run-time library. A generator module
// enters itself from its DllRegisterServer export and leaves from DllUnregisterServer; the host
// library's export CreateZVIGeneratorRegistry hands out the registry (loaded by name, not linked).
#pragma once

#include "host/ZVIString.h"

class ZVIGeneratorRegistry : public ZVIUnknown {
public:
  // 3: enters `module` (the module's file name) under `classId`; `reserved` is always none.
  virtual ZVSTATUS ZV_STDCALL Register(const ZVGUID* classId, void* reserved, ZVIString* module) = 0;
  virtual ZVSTATUS ZV_STDCALL Unregister(const ZVGUID* classId) = 0;  // 4
};

// The host library's export: the registry with one reference in *registry.
using ZVCreateGeneratorRegistryProc = ZVSTATUS(ZV_STDCALL*)(ZVIGeneratorRegistry** registry);
