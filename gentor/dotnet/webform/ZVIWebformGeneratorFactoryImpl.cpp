#include "ZVIWebformGeneratorFactoryImpl.h"

#include "HostObject.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/ZVGuids.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

std::int32_t ModuleLockCount = 0;

ZVSTATUS ZVIWebformGeneratorFactoryImpl::QueryInterface(const ZVGUID* iid, void** out) {
  if (!out || !(ZVIsEqualGUID(iid, &zvguid::IID_ZVIUnknown) || ZVIsEqualGUID(iid, &zvguid::IID_ZVIGeneratorFactory)))
    return ZV_FAIL;
  *out = this;
  AddRef();
  return ZV_OK;
}

// Every reference operation comes on the IDE's user-interface thread: a plain count serves.
std::uint32_t ZVIWebformGeneratorFactoryImpl::AddRef() { return ++ReferenceCount; }

std::uint32_t ZVIWebformGeneratorFactoryImpl::Release() {
  std::uint16_t left = --ReferenceCount;
  if (left == 0) {
    Destroy(ZV_DELETE_MEMORY);
    return 0;
  }
  return left;
}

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

ZVSTATUS ZVIWebformGeneratorFactoryImpl::LockServer(std::int32_t lock) {
  if (lock)
    ++ModuleLockCount;
  else if (ModuleLockCount > 0)
    --ModuleLockCount;
  return ZV_OK;
}

void ZVIWebformGeneratorFactoryImpl::Destroy(std::uint32_t flags) { DestroyHostObject(this, flags); }

// The deliverable's export (ordinal 200): the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  if (!out)
    return ZV_FAIL;  // a factory nobody receives would never be freed
  ZVIWebformGeneratorFactoryImpl* factory =
      zv::Barrier<ZVIWebformGeneratorFactoryImpl*>(nullptr, [] { return HostNew<ZVIWebformGeneratorFactoryImpl>(); });
  *out = factory;
  if (!factory)
    return ZV_FAIL;
  factory->AddRef();
  return ZV_OK;
}
