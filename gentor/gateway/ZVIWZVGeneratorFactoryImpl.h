// The factory the IDE gets from gatewaygen's CreateZVIGeneratorFactory.
#pragma once

#include <cstdint>

#include "host/ZVIGeneratorFactory.h"

class ZVIWZVGeneratorFactoryImpl final : public ZVIGeneratorFactory {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
  std::uint32_t ZV_STDCALL AddRef() override;
  std::uint32_t ZV_STDCALL Release() override;
  ZVSTATUS ZV_STDCALL CreateGenerator(std::intptr_t unused, ZVIGenerator** out) override;
  ZVSTATUS ZV_STDCALL LockServer(std::int32_t lock) override;
  void ZV_STDCALL Destroy(std::uint32_t flags) override;

private:
  std::uint16_t references_ = 0;
};
