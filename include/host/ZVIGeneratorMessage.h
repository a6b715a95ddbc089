// The messages a build collected: as a list of "E>", "W>" and "U>" items, or shown in the IDE's
// output window.
#pragma once

#include "host/ZVINameList.h"

class ZVIGeneratorMessage : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetMessages(ZVINameList** list) = 0;  // 3: one reference or none
  virtual ZVSTATUS ZV_STDCALL ShowMessages() = 0;                   // 4
};
