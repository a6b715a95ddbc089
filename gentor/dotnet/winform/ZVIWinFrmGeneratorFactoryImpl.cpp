/*
 * Exports the function through which the IDE obtains a factory; that factory's CreateGenerator
 * ignores its integer argument and hands out a new ZVIWinFrmGeneratorImpl.
 */
#include "ZVIWinFrmGeneratorFactoryImpl.h"

#include "GeneratorCreation.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/ZVGuids.h"

ZVSTATUS ZVIWinFrmGeneratorFactoryImpl::CreateGenerator(std::intptr_t, ZVIGenerator** out) {
  return CreateWholeGenerator<ZVIWinFrmGeneratorImpl>(out);
}

// The deliverable's export: the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  return ZVIWinFrmGeneratorFactoryImpl::CreateFactory(out);
}
