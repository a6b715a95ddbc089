/*
 * Creates generator objects for the IDE, each with a reference added for the caller, through the
 * factory that the export at the end provides.
 */
#include "ZVIWPGGeneratorFactoryImpl.h"

#include "HostObject.h"
#include "ZVIWPGGeneratorImpl.h"
#include "host/ZVGuids.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

ZVSTATUS ZVIWPGGeneratorFactoryImpl::CreateGenerator(std::intptr_t, ZVIGenerator** out) {
  if (!out)
    return ZV_FAIL;
  *out = nullptr;
  return zv::Barrier(ZV_FAIL, [&]() -> ZVSTATUS {
    ZVIWPGGeneratorImpl* generator = HostNew<ZVIWPGGeneratorImpl>();
    if (!generator)
      return ZV_FAIL;
    // This reference is the caller's: dropping the last one destroys the generator.
    generator->AddRef();
    *out = generator;
    return ZV_OK;
  });
}

// The deliverable's export: the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  return ZVIWPGGeneratorFactoryImpl::CreateFactory(out);
}
