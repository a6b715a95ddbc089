#include "ZVIWinFrmGeneratorFactoryImpl.h"

#include "HostObject.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/ZVGuids.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

ZVSTATUS ZVIWinFrmGeneratorFactoryImpl::CreateGenerator(std::intptr_t, ZVIGenerator** out) {
  if (!out)
    return ZV_FAIL;
  *out = nullptr;
  return zv::Barrier(ZV_FAIL, [&] {
    ZVSTATUS status = ZV_OK;
    ZVIWinFrmGeneratorImpl* generator = HostNew<ZVIWinFrmGeneratorImpl>(&status);
    if (!generator)
      return ZV_FAIL;
    if (status < 0) {
      generator->Destroy(ZV_DELETE_MEMORY);
      return status;
    }
    generator->AddRef();
    *out = generator;
    return status;
  });
}

// The deliverable's export: the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  return ZVIWinFrmGeneratorFactoryImpl::CreateFactory(out);
}
