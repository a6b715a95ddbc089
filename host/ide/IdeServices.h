// The stand-in IDE's service provider (the session's word 0): hands out the services registered
// with it; the profile reader and writer are registered from the start.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "IdeObject.h"
#include "host/ZVIServiceProvider.h"

namespace zvide {

class IdeServices final : public IdeObject<IZV_ServiceProvider> {
public:
  IdeServices();

  ZVSTATUS ZV_STDCALL QueryService(const ZVGUID* sid, void** out) override;
  ZVSTATUS ZV_STDCALL RegisterService(const ZVGUID* sid, ZVIUnknown* service) override;
  ZVSTATUS ZV_STDCALL RevokeService(const ZVGUID* sid) override;
  ZVSTATUS ZV_STDCALL Detach() override;

private:
  ~IdeServices() override;
  std::vector<std::pair<ZVGUID, ZVIUnknown*>> services_;
};

}  // namespace zvide
