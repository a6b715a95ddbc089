#include "IdeTarget.h"

#include "host/hostvm.h"

namespace zvide {

IdeTarget::IdeTarget(std::u16string fileName, std::u16string folder, std::u16string libraryList)
    : fileName_(std::move(fileName)), folder_(std::move(folder)), libraryList_(std::move(libraryList)) {
  info_.FileName = fileName_.c_str();
  info_.Folder = folder_.c_str();
}

// The stand-in target has no objects.
ZVSTATUS IdeTarget::FindObject(ZVIString*, ZVIUnknown** out) {
  if (out)
    *out = nullptr;
  return ZV_OK;
}

ZVSTATUS IdeTarget::GetLibraryList(ZVIString** out) {
  ++libraryListCalls_;
  return CreateZVIString(libraryList_.c_str(), out);
}

ZVSTATUS IdeTarget::GetInfo(ZVTargetInfo** out) {
  if (!out)
    return ZV_FAIL;
  *out = &info_;
  return ZV_OK;
}

}  // namespace zvide
