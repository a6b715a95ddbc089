/*
 * Connects the wsnet_ forwarders to one process-wide engine binding, using Windows library calls
 * as its loader.
 */
#include "NetEngine.h"

#include <windows.h>

#include "ModuleLibrary.h"
#include "host/hostsys.h"
#include "zv/wtext.h"

namespace {

// The engine is looked for beside this module or the host program, never on the search path.
class ModuleFolderLoader final : public NetLibraryLoader {
public:
  void* Load(const char16_t* fileName) override { return LoadBesideModule(zv::wide(fileName)); }
  void* Resolve(void* library, const char* name) override {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
  }
  void Free(void* library) override { FreeLibrary(static_cast<HMODULE>(library)); }
};

NetEngineBinding& Binding() {
  // The loader is declared before the binding, which keeps a reference to it, so it is also
  // destroyed after it.
  static ModuleFolderLoader loader;
  static NetEngineBinding binding(loader);
  return binding;
}

}  // namespace

void* NetEngineEntry(NetEntry entry) {
  ZVSession* session = ZVGetSession();
  NetEngineBinding& binding = Binding();
  // Without a session the flags count as 0, which picks the standard library name.
  if (!binding.Bind(session ? session->Flags : 0))
    return nullptr;
  return binding.Entry(entry);
}

std::int32_t wsnet_getLastError(NetBuffer buffer) {
  // This check comes first so that the fixed text replaces NetForward's failure value of 0.
  if (!NetEngineEntry(NetGetLastError))
    return CopyProtocolText(kNetMissingText, buffer);
  return NetForward<NetGetLastError, 0>(buffer);
}
