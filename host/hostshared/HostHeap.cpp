// The host heap: the process heap with a count of live blocks, and a switch that makes
// allocations fail so that callers' out-of-memory paths can be tested.
#include <windows.h>

#include <atomic>

#include "host/hostshared.h"
#include "hostsharedControl.h"

namespace {

std::atomic<std::int32_t> liveBlocks{0};
std::atomic<std::int32_t> allocationsLeft{-1};

bool allocationAllowed() {
  std::int32_t left = allocationsLeft.load();
  while (left >= 0) {
    if (left == 0)
      return false;
    if (allocationsLeft.compare_exchange_weak(left, left - 1))
      return true;
  }
  return true;
}

}  // namespace

void* ZVMemAlloc(std::uint32_t bytes) {
  if (!allocationAllowed())
    return nullptr;
  void* block = HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1);
  if (block)
    ++liveBlocks;
  return block;
}

void ZVMemFree(void* block) {
  if (block && HeapFree(GetProcessHeap(), 0, block))
    --liveBlocks;
}

std::int32_t ZVStubLiveBlocks() { return liveBlocks.load(); }

void ZVStubFailAllocationsAfter(std::int32_t count) { allocationsLeft = count; }

std::int32_t ZVStubAllocationsLeft() { return allocationsLeft.load(); }
