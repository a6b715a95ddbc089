/*
 * Finds the generator registry through an export of the host's run-time library and registers or
 * unregisters a class id there. The module-level functions unpack a GeneratorIdentity and pass
 * through WithRegistry, which fetches the registry, runs one operation on it and releases it.
 */
#include "GeneratorRegistration.h"

#include "ModuleLibrary.h"
#include "zv/barrier.h"
#include "zv/wtext.h"

namespace {

// Runs one registry operation; the registry is released on every path.
template <typename Operation>
ZVSTATUS WithRegistry(const char16_t* hostLibrary, Operation operation) noexcept {
  // Stays null unless the fetch fills it, which is what the release below relies on.
  ZVIGeneratorRegistry* registry = nullptr;
  ZVSTATUS status = GetGeneratorRegistry(hostLibrary, &registry);
  // A success status that comes without a registry is turned into ZV_FAIL, so the operation never
  // gets a null object.
  if (status >= 0 && registry)
    status = operation(*registry);
  else if (status >= 0)
    status = ZV_FAIL;
  if (registry)
    registry->Release();
  return status;
}

}  // namespace

ZVSTATUS GetGeneratorRegistry(const char16_t* hostLibrary, ZVIGeneratorRegistry** registry) noexcept {
  return zv::Barrier(ZV_FAIL, [&]() -> ZVSTATUS {
    if (!registry)
      return ZV_FAIL;
    *registry = nullptr;
    // The handle isn't freed, because the code of the registry object handed to the caller lives
    // in this library.
    HMODULE library = LoadBesideModule(zv::wide(hostLibrary));
    if (!library)
      return ZV_FAIL;
    auto create = reinterpret_cast<ZVCreateGeneratorRegistryProc>(
        reinterpret_cast<void*>(GetProcAddress(library, "CreateZVIGeneratorRegistry")));
    if (!create)
      return ZV_FAIL;
    return create(registry);
  });
}

ZVSTATUS RegisterGenerator(const char16_t* hostLibrary, const ZVGUID& classId, void* reserved,
                           ZVIString* module) noexcept {
  return WithRegistry(hostLibrary, [&](ZVIGeneratorRegistry& registry) {
    return registry.Register(&classId, reserved, module);
  });
}

ZVSTATUS UnregisterGenerator(const char16_t* hostLibrary, const ZVGUID& classId) noexcept {
  return WithRegistry(hostLibrary, [&](ZVIGeneratorRegistry& registry) { return registry.Unregister(&classId); });
}

ZVSTATUS RegisterGeneratorModule(const GeneratorIdentity& identity) noexcept {
  return zv::Barrier(ZV_FAIL, [&]() -> ZVSTATUS {
    ZVIString* module = nullptr;
    ZVSTATUS status = identity.CreateString(identity.ModuleName, &module);
    // Without the name string the registry isn't opened at all.
    if (status < 0)
      return status;
    // The registry keeps the module-name string; it is not released here.
    return RegisterGenerator(identity.HostLibrary, identity.ClassId, nullptr, module);
  });
}

// Removal goes by class id alone, so no name string is made.
ZVSTATUS UnregisterGeneratorModule(const GeneratorIdentity& identity) noexcept {
  return UnregisterGenerator(identity.HostLibrary, identity.ClassId);
}
