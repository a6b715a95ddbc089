// The factory the IDE gets from the proxy wizard's CreateZVIGeneratorFactory export.
#pragma once

#include "GeneratorFactoryBase.h"

class ZVIWPGGeneratorFactoryImpl final : public GeneratorFactoryBase<ZVIWPGGeneratorFactoryImpl> {
public:
  ZVSTATUS ZV_STDCALL CreateGenerator(std::intptr_t unused, ZVIGenerator** out) override;
};
