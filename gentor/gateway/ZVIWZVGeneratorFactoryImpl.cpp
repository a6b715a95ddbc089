/*
 * Holds the module's exports and the making of generators. CreateZVIGeneratorFactory hands out the
 * factory, whose CreateGenerator allocates a generator and then calls Construct, the step that can
 * fail. Registering and unregistering share the one kIdentity.
 */
#include "ZVIWZVGeneratorFactoryImpl.h"

#include "GatewayIdentity.h"
#include "GeneratorRegistration.h"
#include "HostObject.h"
#include "ZVIWZVGeneratorImpl.h"
#include "host/ZVGuids.h"
#include "host/legacy.h"
#include "zv/barrier.h"

namespace {

ZVSTATUS createLegacyString(const char16_t* text, ZVIString** out) { return CreateZVIString(text, out); }

// The previous generation's run-time library keeps the generator registry.
const GeneratorIdentity kIdentity = {CLSID_GatewayGenerator, u"gatewaygen.dll", u"legacyvm.dll", createLegacyString};

}  // namespace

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
      // The count is still 0 here: Release would wrap it to 65535 and free nothing, so Destroy
      // ends the object directly.
      generator->Destroy(ZV_DELETE_MEMORY);
      return status;
    }
    // Takes the count from 0 to 1, the reference that the caller must release.
    generator->AddRef();
    *out = generator;
    return ZV_OK;
  });
}

// The deliverable's export: the factory with one reference.
extern "C" ZVSTATUS ZV_STDCALL CreateZVIGeneratorFactory(ZVIGeneratorFactory** out) {
  return ZVIWZVGeneratorFactoryImpl::CreateFactory(out);
}

extern "C" ZVSTATUS ZV_STDCALL DllRegisterServer() { return RegisterGeneratorModule(kIdentity); }

extern "C" ZVSTATUS ZV_STDCALL DllUnregisterServer() { return UnregisterGeneratorModule(kIdentity); }
