// The factory the IDE gets from aspxtarget's CreateZVIGeneratorFactory.
#pragma once

#include "GeneratorFactoryBase.h"

class ZVIWebformGeneratorFactoryImpl final : public GeneratorFactoryBase<ZVIWebformGeneratorFactoryImpl> {
public:
  ZVSTATUS ZV_STDCALL CreateGenerator(std::intptr_t unused, ZVIGenerator** out) override;
};
