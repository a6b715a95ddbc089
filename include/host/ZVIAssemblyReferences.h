// The IDE's list of the .NET assemblies that the current target references: asked of the
// target service (zvguid::SID_TargetService) through ZVIUnknown::QueryInterface.
#pragma once

#include "host/ZVIUnknown.h"

struct ZVList;

// {AFD19FB3-9609-43FF-B7AB-FDD93BB6F99F}
constexpr ZVGUID IID_ZVIAssemblyReferences = {0xAFD19FB3, 0x9609, 0x43FF, {0xB7, 0xAB, 0xFD, 0xD9, 0x3B, 0xB6, 0xF9, 0x9F}};

class ZVIAssemblyReferences : public ZVIUnknown {
public:
  // 3: appends one entry per referenced assembly to the host list ("<name>|<full path>", as
  // hostdev's ZVDevSplitPath splits it).
  virtual ZVSTATUS ZV_STDCALL ListReferences(ZVList* list) = 0;
};
