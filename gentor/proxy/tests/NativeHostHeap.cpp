// The host heap for native test programs: the win32 build links the hostshared stand-in, which
// exports these same functions; here they count live blocks and can be told to fail.
#include <cstdlib>

#include "host/hostshared.h"
#include "hostsharedControl.h"

namespace {
std::int32_t liveBlocks = 0;
std::int32_t allocationsLeft = -1;
}  // namespace

void* ZVMemAlloc(std::uint32_t bytes) {
  if (allocationsLeft == 0)
    return nullptr;
  if (allocationsLeft > 0)
    --allocationsLeft;
  void* block = std::malloc(bytes ? bytes : 1);
  if (block)
    ++liveBlocks;
  return block;
}

void ZVMemFree(void* block) {
  if (!block)
    return;
  --liveBlocks;
  std::free(block);
}

std::int32_t ZVStubLiveBlocks() { return liveBlocks; }
void ZVStubFailAllocationsAfter(std::int32_t count) { allocationsLeft = count; }
