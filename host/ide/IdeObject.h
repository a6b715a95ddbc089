// Reference counting for the stand-in IDE's own objects (site, target, stream). They live in the
// IDE's memory, not the host heap, so the host heap's live-block count shows only what the
// modules and their host strings hold.
#pragma once

#include <atomic>

#include "host/ZVGuids.h"

namespace zvide {

template <typename Interface>
class IdeObject : public Interface {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override {
    if (!out || !iid || !ZVSameGUID(*iid, zvguid::IID_ZVIUnknown))
      return ZV_FAIL;
    *out = this;
    AddRef();
    return ZV_OK;
  }
  std::uint32_t ZV_STDCALL AddRef() override { return ++refs_; }
  std::uint32_t ZV_STDCALL Release() override {
    std::uint32_t left = --refs_;
    if (left == 0)
      delete this;
    return left;
  }
  // References held by others than the one who made the object.
  std::uint32_t References() const noexcept { return refs_; }

protected:
  virtual ~IdeObject() = default;

private:
  std::atomic<std::uint32_t> refs_{1};
};

}  // namespace zvide
