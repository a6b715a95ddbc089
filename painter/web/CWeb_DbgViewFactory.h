// The debugger's view factory for the IDE's view manager: a view by its type code ("WDS",
// "WDW", "WDCS", compared exactly).
#pragma once

#include <windows.h>

#include "host/ZVDebugObjects.h"

class CWeb_Debugger;

class CWeb_DbgViewFactory final : public IVS_ViewFactory {
public:
  explicit CWeb_DbgViewFactory(CWeb_Debugger& debugger) : debugger_(debugger) {}

  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
  std::uint32_t ZV_STDCALL AddRef() override { return static_cast<std::uint32_t>(InterlockedIncrement(&refs_)); }
  std::uint32_t ZV_STDCALL Release() override;
  ZVSTATUS ZV_STDCALL CreateView(IVS_ViewSite* site, std::uintptr_t parent, ZVIString* typeCode, IVS_ViewWindow** out) override;

private:
  ~CWeb_DbgViewFactory() = default;
  CWeb_Debugger& debugger_;
  LONG refs_ = 1;
};
