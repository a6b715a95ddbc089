#include "ZVIWPGGeneratorFactoryImpl.h"

#include "HostObject.h"
#include "ZVIWPGGeneratorImpl.h"
#include "host/ZVGuids.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

namespace {
// Module locks taken through LockServer; nothing else reads them.
std::int32_t moduleLocks = 0;
}  // namespace

ZVSTATUS ZVIWPGGeneratorFactoryImpl::QueryInterface(const ZVGUID* iid, void** out) {
  if (!out || !(ZVIsEqualGUID(iid, &zvguid::IID_ZVIUnknown) || ZVIsEqualGUID(iid, &zvguid::IID_ZVIGeneratorFactory)))
    return ZV_FAIL;
  *out = this;
  AddRef();
  return ZV_OK;
}

std::uint32_t ZVIWPGGeneratorFactoryImpl::AddRef() { return ++ReferenceCount; }

std::uint32_t ZVIWPGGeneratorFactoryImpl::Release() {
  const std::uint16_t left = --ReferenceCount;
  if (left == 0)
    Destroy(ZV_DELETE_MEMORY);
  return left;
}

ZVSTATUS ZVIWPGGeneratorFactoryImpl::CreateGenerator(std::intptr_t, ZVIGenerator** out) {
  if (!out)
    return ZV_FAIL;
  *out = nullptr;
  return zv::Barrier(ZV_FAIL, [&]() -> ZVSTATUS {
    ZVIWPGGeneratorImpl* generator = HostNew<ZVIWPGGeneratorImpl>();
    if (!generator)
      return ZV_FAIL;
    generator->AddRef();
    *out = generator;
    return ZV_OK;
  });
}

ZVSTATUS ZVIWPGGeneratorFactoryImpl::LockServer(std::int32_t lock) {
  if (lock)
    ++moduleLocks;
  else if (moduleLocks > 0)
    --moduleLocks;
  return ZV_OK;
}

void ZVIWPGGeneratorFactoryImpl::Destroy(std::uint32_t flags) { DestroyHostObject(this, flags); }

// The module's export: the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  if (!out)
    return ZV_FAIL;
  ZVIWPGGeneratorFactoryImpl* factory = HostNew<ZVIWPGGeneratorFactoryImpl>();
  *out = factory;
  if (!factory)
    return ZV_FAIL;
  factory->AddRef();
  return ZV_OK;
}
