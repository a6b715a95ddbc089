#include "ZVIWebformGeneratorFactoryImpl.h"

#include "HostObject.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/ZVGuids.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

ZVSTATUS ZVIWebformGeneratorFactoryImpl::CreateGenerator(std::intptr_t, ZVIGenerator** out) {
  if (!out)
    return ZV_FAIL;
  *out = nullptr;
  // The generator's construction allocates (its settings tables): a failure there answers failure.
  ZVIWebformGeneratorImpl* generator =
      zv::Barrier<ZVIWebformGeneratorImpl*>(nullptr, [] { return HostNew<ZVIWebformGeneratorImpl>(nullptr); });
  *out = generator;
  if (!generator)
    return ZV_FAIL;
  generator->AddRef();
  return ZV_OK;
}

// The deliverable's export: the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  return ZVIWebformGeneratorFactoryImpl::CreateFactory(out);
}
