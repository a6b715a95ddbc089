/*
 * Hands out zero-filled array blocks from ZVMemAlloc, answering null when count times size does
 * not fit in 32 bits.
 */
#include <limits>

#include "host/legacy.h"

void* ZVMemAllocArray(std::uint32_t count, std::uint32_t size) {
  if (size && count > std::numeric_limits<std::uint32_t>::max() / size)
    return nullptr;
  std::uint32_t bytes = count * size;
  void* block = ZVMemAlloc(bytes);
  if (block)
    for (std::uint32_t i = 0; i < bytes; ++i)
      static_cast<unsigned char*>(block)[i] = 0;
  return block;
}
