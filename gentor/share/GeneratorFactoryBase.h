// What every generator deliverable's factory does alike: the factory answers its two interfaces,
// lives by its reference count in the host heap, counts module locks, and is handed to the IDE by
// the CreateZVIGeneratorFactory export with one reference. A deliverable's factory derives from
// GeneratorFactoryBase<itself> and adds only CreateGenerator, the one step that differs.
#pragma once

#include <cstdint>

#include "HostObject.h"
#include "host/ZVGuids.h"
#include "host/ZVIGeneratorFactory.h"
#include "host/hostvm.h"
#include "zv/barrier.h"

#pragma pack(push, 1)
template <typename Factory>
class GeneratorFactoryBase : public ZVIGeneratorFactory {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override {
    if (!out || !(ZVIsEqualGUID(iid, &zvguid::IID_ZVIUnknown) || ZVIsEqualGUID(iid, &zvguid::IID_ZVIGeneratorFactory)))
      return ZV_FAIL;
    *out = this;
    AddRef();
    return ZV_OK;
  }

  // Every reference operation comes on the IDE's user-interface thread: a plain count serves.
  std::uint32_t ZV_STDCALL AddRef() override { return ++referenceCount_; }

  std::uint32_t ZV_STDCALL Release() override {
    const std::uint16_t left = --referenceCount_;
    if (left == 0)
      Destroy(ZV_DELETE_MEMORY);
    return left;
  }

  ZVSTATUS ZV_STDCALL LockServer(std::int32_t lock) override {
    if (lock)
      ++moduleLocks_;
    else if (moduleLocks_ > 0)
      --moduleLocks_;
    return ZV_OK;
  }

  void ZV_STDCALL Destroy(std::uint32_t flags) override { DestroyHostObject(static_cast<Factory*>(this), flags); }

  // The body of the deliverable's CreateZVIGeneratorFactory export.
  static ZVSTATUS CreateFactory(ZVIGeneratorFactory** out) {
    if (!out)
      return ZV_FAIL;  // a factory nobody receives would never be freed
    Factory* factory = zv::Barrier(static_cast<Factory*>(nullptr), [] { return HostNew<Factory>(); });
    *out = factory;
    if (!factory)
      return ZV_FAIL;
    factory->AddRef();
    return ZV_OK;
  }

private:
  std::uint16_t referenceCount_ = 0;
  // Locks taken through LockServer; nothing else in a deliverable reads them.
  static inline std::int32_t moduleLocks_ = 0;
};
#pragma pack(pop)
