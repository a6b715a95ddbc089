// A generator's identity as the IDE lists it.
#pragma once

#include "host/ZVIString.h"

class ZVIGeneratorDef : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetClassId(ZVGUID* clsid) = 0;         // 3
  virtual ZVSTATUS ZV_STDCALL GetName(ZVIString** name) = 0;         // 4: one reference
  virtual ZVSTATUS ZV_STDCALL GetDescription(ZVIString** text) = 0;  // 5: one reference
  virtual ZVSTATUS ZV_STDCALL GetIcon(ZVHICON** icon) = 0;           // 6: address of the generator's icon handle
};
