// The proxy wizard module's plain exports: registration with the IDE's generator registry, the
// old module-exit entry, and the component-repository functions, which answer empty results
// since this module has no repository connection.
#include "GeneratorRegistration.h"
#include "ProxyIdentity.h"
#include "host/hostvm.h"

namespace {

const GeneratorIdentity kIdentity = {kProxyGeneratorClassId, kProxyModuleName, kProxyHostLibrary, &CreateZVIString};

}  // namespace

extern "C" {

ZVSTATUS ZV_STDCALL DllRegisterServer() { return RegisterGeneratorModule(kIdentity); }
ZVSTATUS ZV_STDCALL DllUnregisterServer() { return UnregisterGeneratorModule(kIdentity); }
void ZV_STDCALL WEP(std::int32_t) {}

const char16_t* ZV_STDCALL GetRepositoryPackages() { return nullptr; }
const char16_t* ZV_STDCALL GetPackageComponents(const char16_t*) { return nullptr; }
std::int32_t ZV_STDCALL CachePropertyList(const char16_t*, const char16_t*) { return 0; }
const char16_t* ZV_STDCALL GetPropertyNameValue(std::int32_t) { return nullptr; }
void ZV_STDCALL ClearPropertyList() {}
const char16_t* ZV_STDCALL GetLastErrorString() { return nullptr; }
const char16_t* ZV_STDCALL GetRepositoryModules() { return nullptr; }
const char16_t* ZV_STDCALL GetModuleInterfaces(const char16_t*) { return nullptr; }

}  // extern "C"
