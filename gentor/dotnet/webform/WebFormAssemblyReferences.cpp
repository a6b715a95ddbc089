#include "WebFormAssemblyReferences.h"

#include "SessionService.h"
#include "host/ZVGuids.h"

namespace {

// The target service's list of assembly references.
const ZVGUID kAssemblyReferencesIid = {0xAFD19FB3, 0x9609, 0x43FF, {0xB7, 0xAB, 0xFD, 0xD9, 0x3B, 0xB6, 0xF9, 0x9F}};

}  // namespace

std::vector<CZV_String> GetReferencedAssemblies(ZVSession* session) {
  std::vector<CZV_String> assemblies;
  auto* targets = sessionService<ZVIUnknown>(session, zvguid::SID_TargetService);
  if (!targets)
    return assemblies;
  void* references = nullptr;
  if (targets->QueryInterface(&kAssemblyReferencesIid, &references) >= 0 && references) {
    // The stand-in IDE answers no reference list; an IDE that does lists none here yet.
    static_cast<ZVIUnknown*>(references)->Release();
  }
  targets->Release();
  return assemblies;
}
