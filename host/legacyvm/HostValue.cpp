// Host value objects: one integer each, for generators' option bags.
#include <atomic>
#include <new>

#include "host/legacy.h"
#include "legacyvmControl.h"

namespace {

std::atomic<std::int32_t> liveValues{0};

class HostValue final : public ZVIHostValue {
public:
  HostValue() { ++liveValues; }
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  std::uint32_t ZV_STDCALL AddRef() override { return ++refs_; }
  std::uint32_t ZV_STDCALL Release() override {
    std::uint32_t left = --refs_;
    if (left == 0) {
      // The object was built by placement new in a ZVMemAlloc block, so it is destroyed and freed
      // in two steps; delete would hand the block to the wrong deallocator.
      this->~HostValue();
      ZVMemFree(this);
      --liveValues;
    }
    // Answers from the local copy, since refs_ is gone once the block is freed.
    return left;
  }
  ZVSTATUS ZV_STDCALL SetLong(std::int32_t value) override {
    value_ = value;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetLong(std::int32_t* value) override {
    if (!value)
      return ZV_FAIL;
    *value = value_;
    return ZV_OK;
  }

private:
  // Starts at 1 for the reference ZVQueryZVIObject hands its caller; the Release that brings it to
  // 0 frees the object.
  std::atomic<std::uint32_t> refs_{1};
  std::int32_t value_ = 0;
};

}  // namespace

ZVSTATUS ZVQueryZVIObject(ZVIUnknown* owner, std::int32_t query, ZVIUnknown** out) {
  if (!out)
    return ZV_FAIL;
  *out = nullptr;
  if (!owner || query != ZVQueryHostValue)
    return ZV_FAIL;
  void* block = ZVMemAlloc(sizeof(HostValue));
  if (!block)
    return ZV_FAIL;
  *out = new (block) HostValue;
  return ZV_OK;
}

std::int32_t ZVLegacyStubLiveValues() { return liveValues.load(); }
