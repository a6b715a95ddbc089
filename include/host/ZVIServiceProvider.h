// The IDE's service object: hands out IDE services by identifier (zvguid::SID_*). The session's
// service provider and a painter's service object share this table.
#pragma once

#include "host/ZVIUnknown.h"

class IZV_ServiceProvider : public ZVIUnknown {
public:
  // 3: the service with a reference added; a negative status when there is none.
  virtual ZVSTATUS ZV_STDCALL QueryService(const ZVGUID* sid, void** out) = 0;
  virtual ZVSTATUS ZV_STDCALL RegisterService(const ZVGUID* sid, ZVIUnknown* service) = 0;  // 4
  virtual ZVSTATUS ZV_STDCALL RevokeService(const ZVGUID* sid) = 0;                          // 5
  virtual ZVSTATUS ZV_STDCALL Detach() = 0;                                                  // 6
};
