#include "ZVIWZVGeneratorFactoryImpl.h"

#include "GatewayIdentity.h"
#include "GeneratorRegistration.h"
#include "HostObject.h"
#include "ZVIWZVGeneratorImpl.h"
#include "host/ZVGuids.h"
#include "host/legacy.h"
#include "zv/barrier.h"

namespace {

// Module locks taken through LockServer; nothing else reads the count.
std::int32_t moduleLocks = 0;

ZVSTATUS createLegacyString(const char16_t* text, ZVIString** out) { return CreateZVIString(text, out); }

// The previous generation's run-time library keeps the generator registry.
const GeneratorIdentity kIdentity = {CLSID_GatewayGenerator, u"gatewaygen.dll", u"legacyvm.dll", createLegacyString};

}  // namespace

ZVSTATUS ZVIWZVGeneratorFactoryImpl::QueryInterface(const ZVGUID* iid, void** out) {
  if (!out || !(ZVIsEqualGUID(iid, &zvguid::IID_ZVIUnknown) || ZVIsEqualGUID(iid, &zvguid::IID_ZVIGeneratorFactory)))
    return ZV_FAIL;
  *out = this;
  AddRef();
  return ZV_OK;
}

std::uint32_t ZVIWZVGeneratorFactoryImpl::AddRef() { return ++references_; }

std::uint32_t ZVIWZVGeneratorFactoryImpl::Release() {
  std::uint16_t left = --references_;
  if (left == 0)
    Destroy(ZV_DELETE_MEMORY);
  return left;
}

ZVSTATUS ZVIWZVGeneratorFactoryImpl::CreateGenerator(std::intptr_t, ZVIGenerator** out) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!out)
      return ZV_FAIL;
    *out = nullptr;
    ZVIWZVGeneratorImpl* generator = HostNew<ZVIWZVGeneratorImpl>();
    if (!generator)
      return ZV_FAIL;
    ZVSTATUS status = generator->Construct();
    if (status < 0) {
      generator->Destroy(ZV_DELETE_MEMORY);
      return status;
    }
    generator->AddRef();
    *out = generator;
    return ZV_OK;
  });
}

ZVSTATUS ZVIWZVGeneratorFactoryImpl::LockServer(std::int32_t lock) {
  if (lock)
    ++moduleLocks;
  else if (moduleLocks > 0)
    --moduleLocks;
  return ZV_OK;
}

void ZVIWZVGeneratorFactoryImpl::Destroy(std::uint32_t flags) { DestroyHostObject(this, flags); }

extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!out)
      return ZV_FAIL;
    ZVIWZVGeneratorFactoryImpl* factory = HostNew<ZVIWZVGeneratorFactoryImpl>();
    *out = factory;
    if (!factory)
      return ZV_FAIL;
    factory->AddRef();
    return ZV_OK;
  });
}

extern "C" ZVSTATUS ZV_STDCALL DllRegisterServer() { return RegisterGeneratorModule(kIdentity); }

extern "C" ZVSTATUS ZV_STDCALL DllUnregisterServer() { return UnregisterGeneratorModule(kIdentity); }
