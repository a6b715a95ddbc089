#include "ZVIWinFrmGeneratorFactoryImpl.h"

#include "HostObject.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/ZVGuids.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

namespace {

// Module locks taken through LockServer.
std::int32_t moduleLocks = 0;

}  // namespace

ZVSTATUS ZVIWinFrmGeneratorFactoryImpl::QueryInterface(const ZVGUID* iid, void** out) {
  if (!out || !(ZVIsEqualGUID(iid, &zvguid::IID_ZVIUnknown) || ZVIsEqualGUID(iid, &zvguid::IID_ZVIGeneratorFactory)))
    return ZV_FAIL;
  *out = this;
  AddRef();
  return ZV_OK;
}

// Every reference operation comes on the IDE's user-interface thread: a plain count serves.
std::uint32_t ZVIWinFrmGeneratorFactoryImpl::AddRef() { return ++ReferenceCount; }

std::uint32_t ZVIWinFrmGeneratorFactoryImpl::Release() {
  std::uint16_t left = --ReferenceCount;
  if (left == 0) {
    Destroy(ZV_DELETE_MEMORY);
    return 0;
  }
  return left;
}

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

ZVSTATUS ZVIWinFrmGeneratorFactoryImpl::LockServer(std::int32_t lock) {
  if (lock)
    ++moduleLocks;
  else if (moduleLocks > 0)
    --moduleLocks;
  return ZV_OK;
}

void ZVIWinFrmGeneratorFactoryImpl::Destroy(std::uint32_t flags) { DestroyHostObject(this, flags); }

// The deliverable's export (ordinal 200): the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  if (!out)
    return ZV_FAIL;  // a factory nobody receives would never be freed
  ZVIWinFrmGeneratorFactoryImpl* factory = zv::Barrier(static_cast<ZVIWinFrmGeneratorFactoryImpl*>(nullptr),
                                                       [] { return HostNew<ZVIWinFrmGeneratorFactoryImpl>(); });
  *out = factory;
  if (!factory)
    return ZV_FAIL;
  factory->AddRef();
  return ZV_OK;
}
