#include "AssemblyReferences.h"

#include "SessionService.h"
#include "host/ZVGuids.h"
#include "host/ZVIAssemblyReferences.h"
#include "host/hostdev.h"
#include "host/hostshared.h"

namespace {

// The list's entries, their texts and the list go back to its pool.
void freeList(ZVList* list) {
  for (ZVListEntry* entry = list->First; entry;) {
    ZVListEntry* next = entry->Next;
    ZVPoolFree(list->Pool, entry->Text);
    ZVPoolFree(list->Pool, entry);
    entry = next;
  }
  ZVPoolFree(list->Pool, list);
}

}  // namespace

std::vector<CZV_String> GetReferencedAssemblies(ZVSession* session) {
  std::vector<CZV_String> assemblies;
  if (!session)
    return assemblies;
  ZVList* list = ZVListCreate(session->Pool);
  if (!list)
    return assemblies;
  auto* targets = sessionService<ZVIUnknown>(session, zvguid::SID_TargetService);
  void* found = nullptr;
  if (targets && targets->QueryInterface(&IID_ZVIAssemblyReferences, &found) >= 0 && found) {
    auto* references = static_cast<ZVIAssemblyReferences*>(found);
    // A list the IDE could not fill whole is taken as far as it came.
    references->ListReferences(list);
    for (ZVListEntry* entry = list->First; entry; entry = entry->Next) {
      char16_t name[260] = {};
      char16_t path[260] = {};
      // A path cut to the buffer would name another file.
      if (ZVDevSplitPath(entry->Text, name, path) && path[0])
        assemblies.emplace_back(path);
    }
    references->Release();
  }
  if (targets)
    targets->Release();
  freeList(list);
  return assemblies;
}
