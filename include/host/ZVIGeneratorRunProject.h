// Running and publishing a deployed project. The .NET generators answer 1 from each operation.
#pragma once

#include "host/ZVIUnknown.h"

class ZVIGeneratorRunProject : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL RunDeployed() = 0;                          // 3
  virtual ZVSTATUS ZV_STDCALL RunProject() = 0;                           // 4
  virtual ZVSTATUS ZV_STDCALL Publish() = 0;                              // 5
  virtual ZVSTATUS ZV_STDCALL GetCanPublish(std::uint8_t* canPublish) = 0;  // 6
};
