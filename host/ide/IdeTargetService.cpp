#include "IdeTargetService.h"

#include <map>
#include <mutex>

#include "host/ZVIAssemblyReferences.h"
#include "host/hostshared.h"
#include "hostshared/hostsharedControl.h"
#include "hostsys/hostsysControl.h"

namespace zvide {
namespace {

std::mutex lock;
std::map<std::u16string, std::vector<std::u16string>>& references() {
  static std::map<std::u16string, std::vector<std::u16string>> byTarget;
  return byTarget;
}
std::u16string& current() {
  static std::u16string folder;
  return folder;
}

// The assembly's name: its file name without the extension.
std::u16string assemblyName(const std::u16string& path) {
  std::u16string name = path.substr(path.find_last_of(u"\\/") == std::u16string::npos ? 0 : path.find_last_of(u"\\/") + 1);
  return name.substr(0, name.rfind(u'.'));
}

class IdeAssemblyReferences final : public IdeObject<ZVIAssemblyReferences> {
public:
  ZVSTATUS ZV_STDCALL ListReferences(ZVList* list) override {
    if (!list)
      return ZV_FAIL;
    std::vector<std::u16string> paths;
    {
      std::lock_guard<std::mutex> hold(lock);
      paths = references()[current()];
    }
    for (const std::u16string& path : paths)
      if (!ZVStubListAppend(list, (assemblyName(path) + u"|" + path).c_str()))
        return ZV_FAIL;
    return ZV_OK;
  }
};

}  // namespace

ZVSTATUS IdeTargetService::QueryInterface(const ZVGUID* iid, void** out) {
  if (iid && out && ZVSameGUID(*iid, IID_ZVIAssemblyReferences)) {
    *out = static_cast<ZVIAssemblyReferences*>(new IdeAssemblyReferences());
    return ZV_OK;
  }
  return IdeObject<ZVIUnknown>::QueryInterface(iid, out);
}

// The service is offered while some target references an assembly: a session without it is
// an IDE that lists none (and other services of the session are not disturbed).
void SetAssemblyReferences(const std::u16string& targetFolder, const std::vector<std::u16string>& paths) {
  bool any = false;
  {
    std::lock_guard<std::mutex> hold(lock);
    references()[targetFolder] = paths;
    for (const auto& entry : references())
      any = any || !entry.second.empty();
  }
  ZVSession* session = ZVStubSession();
  if (!session || !session->Services)
    return;
  void* found = nullptr;
  const bool offered = session->Services->QueryService(&zvguid::SID_TargetService, &found) >= 0 && found;
  const bool ours = offered && dynamic_cast<IdeTargetService*>(static_cast<ZVIUnknown*>(found)) != nullptr;
  if (found)
    static_cast<ZVIUnknown*>(found)->Release();
  if (any && !offered) {
    auto* service = new IdeTargetService();
    session->Services->RegisterService(&zvguid::SID_TargetService, service);
    service->Release();
  } else if (!any && ours) {
    session->Services->RevokeService(&zvguid::SID_TargetService);
  }
}

void SetCurrentReferenceTarget(const std::u16string& targetFolder) {
  std::lock_guard<std::mutex> hold(lock);
  current() = targetFolder;
}

}  // namespace zvide
