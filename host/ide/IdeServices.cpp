/*
 * Keeps a list of services by identifier and holds one reference on each entry until it is
 * revoked, replaced or detached. QueryService adds a reference for the caller, who must release
 * it.
 */
#include "IdeServices.h"

#include "IdeProfile.h"

namespace zvide {

IdeServices::IdeServices() {
  auto* reader = new IdeProfileReader();
  auto* writer = new IdeProfileWriter();
  RegisterService(&zvguid::SID_ProfileReader, reader);
  RegisterService(&zvguid::SID_ProfileWriter, writer);
  // The list now holds its own reference, so dropping the one from construction leaves it as the
  // sole owner.
  reader->Release();
  writer->Release();
}

IdeServices::~IdeServices() { Detach(); }

ZVSTATUS IdeServices::QueryService(const ZVGUID* sid, void** out) {
  if (!sid || !out)
    return ZV_FAIL;
  for (auto& entry : services_)
    if (ZVSameGUID(entry.first, *sid)) {
      entry.second->AddRef();
      *out = entry.second;
      return ZV_OK;
    }
  *out = nullptr;
  return ZV_FAIL;
}

ZVSTATUS IdeServices::RegisterService(const ZVGUID* sid, ZVIUnknown* service) {
  if (!sid || !service)
    return ZV_FAIL;
  // Removes an earlier entry first, so an identifier appears at most once; its failure for a new
  // identifier does not matter.
  RevokeService(sid);
  service->AddRef();
  services_.emplace_back(*sid, service);
  return ZV_OK;
}

ZVSTATUS IdeServices::RevokeService(const ZVGUID* sid) {
  for (auto it = services_.begin(); it != services_.end(); ++it)
    if (ZVSameGUID(it->first, *sid)) {
      it->second->Release();
      services_.erase(it);
      return ZV_OK;
    }
  return ZV_FAIL;
}

ZVSTATUS IdeServices::Detach() {
  for (auto& entry : services_)
    entry.second->Release();
  services_.clear();
  return ZV_OK;
}

}  // namespace zvide
