// The factory the IDE gets from desktoptarget's CreateZVIGeneratorFactory.
#pragma once

#include "GeneratorFactoryBase.h"

class ZVIWinFrmGeneratorFactoryImpl final : public GeneratorFactoryBase<ZVIWinFrmGeneratorFactoryImpl> {
public:
  ZVSTATUS ZV_STDCALL CreateGenerator(std::intptr_t unused, ZVIGenerator** out) override;
};
