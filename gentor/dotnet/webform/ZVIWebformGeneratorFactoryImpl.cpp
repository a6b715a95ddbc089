/*
 * Gives the IDE its Web Forms generators: the exported function hands out the factory, and
 * CreateGenerator then makes the generator through CreateWholeGenerator.
 */
#include "ZVIWebformGeneratorFactoryImpl.h"

#include "GeneratorCreation.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/ZVGuids.h"

ZVSTATUS ZVIWebformGeneratorFactoryImpl::CreateGenerator(std::intptr_t, ZVIGenerator** out) {
  return CreateWholeGenerator<ZVIWebformGeneratorImpl>(out);
}

// The deliverable's export: the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  return ZVIWebformGeneratorFactoryImpl::CreateFactory(out);
}
