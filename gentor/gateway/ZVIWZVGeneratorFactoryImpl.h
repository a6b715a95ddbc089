// The factory the IDE gets from gatewaygen's CreateZVIGeneratorFactory.
#pragma once

#include "GeneratorFactoryBase.h"

class ZVIWZVGeneratorFactoryImpl final : public GeneratorFactoryBase<ZVIWZVGeneratorFactoryImpl> {
public:
  ZVSTATUS ZV_STDCALL CreateGenerator(std::intptr_t unused, ZVIGenerator** out) override;
};
