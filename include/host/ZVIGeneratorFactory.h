// The object a generator deliverable's CreateZVIGeneratorFactory export answers.
#pragma once

#include <cstdint>

#include "host/ZVIGenerator.h"

class ZVIGeneratorFactory : public ZVIUnknown {
public:
  // 3: a new generator with one reference; `unused` is not read.
  virtual ZVSTATUS ZV_STDCALL CreateGenerator(std::intptr_t unused, ZVIGenerator** out) = 0;
  virtual ZVSTATUS ZV_STDCALL LockServer(std::int32_t lock) = 0;  // 4
  // 5: the factory's deleting destructor; frees the object when bit 0 of the flags is set.
  virtual void ZV_STDCALL Destroy(std::uint32_t flags) = 0;
};

// Export of every generator deliverable (ordinal 200 in aspxtarget): the factory with one
// reference, or none and ZV_FAIL when the host allocator has no memory.
using CreateZVIGeneratorFactoryProc = ZVSTATUS(ZV_STDCALL*)(ZVIGeneratorFactory** out);
