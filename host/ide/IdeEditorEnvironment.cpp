/*
 * Serves the default folder, new documents and a type name from one reference-counted environment
 * object, and keeps the list of idle requests. IdeEditorService holds a reference to the
 * environment for its whole life and gives each caller of GetEnvironment another one.
 */
#include "IdeEditorEnvironment.h"

#include <algorithm>

#include "IdeEditorObjects.h"
#include "IdeSite.h"
#include "host/hostshared.h"

namespace zvide {

// The interfaces answered here share one count. ZVIUnknown goes through the IZV_EditorEnvironment
// base, so the object has a single identity although it has several bases.
ZVSTATUS IdeEditorEnvironment::QueryInterface(const ZVGUID* iid, void** out) {
  if (!iid || !out)
    return ZV_FAIL;
  if (ZVSameGUID(*iid, zvguid::IID_IZV_DocumentLoader))
    *out = static_cast<IZV_DocumentLoader*>(this);
  else if (ZVSameGUID(*iid, zvguid::IID_IZV_EditorDescription))
    *out = static_cast<IZV_EditorDescription*>(this);
  else if (ZVSameGUID(*iid, zvguid::IID_ZVIUnknown))
    *out = static_cast<IZV_EditorEnvironment*>(this);
  else
    return ZV_FAIL;
  AddRef();
  return ZV_OK;
}

ZVSTATUS IdeEditorEnvironment::GetDefaultFolder(ZVIString** out) { return ZVCreateString(defaultFolder_.c_str(), out); }

ZVSTATUS IdeEditorEnvironment::CreateDocument(ZVIString* path, IZV_EditorDocument** out) {
  if (!out)
    return ZV_FAIL;
  *out = new IdeEditorDocument(TextOf(path));
  return ZV_OK;
}

ZVSTATUS IdeEditorEnvironment::GetTypeDescription(ZVIString** out) { return ZVCreateString(u"Web page", out); }

IdeEditorService::IdeEditorService(IdeEditorEnvironment* environment) : environment_(environment) { environment_->AddRef(); }
IdeEditorService::~IdeEditorService() { environment_->Release(); }

ZVSTATUS IdeEditorService::GetEnvironment(IZV_EditorEnvironment** out) {
  if (!out)
    return ZV_FAIL;
  environment_->AddRef();
  *out = environment_;
  return ZV_OK;
}

ZVSTATUS IdeIdleManager::AddRequest(IZV_IdleRequest* request) {
  if (!request)
    return ZV_FAIL;
  requests_.push_back(request);
  return ZV_OK;
}

ZVSTATUS IdeIdleManager::RemoveRequest(IZV_IdleRequest* request) {
  auto found = std::find(requests_.begin(), requests_.end(), request);
  if (found == requests_.end())
    return ZV_FAIL;
  requests_.erase(found);
  return ZV_OK;
}

std::size_t IdeIdleManager::RunIdle() {
  // The loop runs over a copy, since OnIdle may add or remove requests and so change requests_. A
  // request added meanwhile waits for the next run.
  const std::vector<IZV_IdleRequest*> now = requests_;
  for (IZV_IdleRequest* request : now)
    request->OnIdle();
  return now.size();
}

}  // namespace zvide
