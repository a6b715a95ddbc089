// The host's list of names (hostvm CreateZVINameList): the message items a generator hands out.
#pragma once

#include "host/ZVIString.h"

class ZVINameList : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Add(ZVIString* item) = 0;               // 3: the list adds its own reference
  virtual ZVSTATUS ZV_STDCALL GetItem(std::int32_t index, ZVIString** out) = 0;  // 4: from 0, one reference
  virtual ZVSTATUS ZV_STDCALL GetCount(std::int32_t* count) = 0;      // 5
};
