/*
 * Makes and frees pair arrays in raw host memory, constructing and destroying each element by
 * hand.
 */
#include "MacroPair.h"

#include <new>

#include "host/hostshared.h"

ZVMacroPair* NewMacroPairs(std::int32_t count) {
  if (count <= 0)
    return nullptr;
  void* block = ZVMemAlloc(static_cast<std::uint32_t>(count) * sizeof(ZVMacroPair));
  if (!block)
    return nullptr;
  auto* pairs = static_cast<ZVMacroPair*>(block);
  for (std::int32_t i = 0; i < count; ++i)
    new (&pairs[i]) ZVMacroPair();
  return pairs;
}

// `count` must be the one given to NewMacroPairs, as the block does not store it.
void FreeMacroPairs(ZVMacroPair* pairs, std::int32_t count) {
  if (!pairs)
    return;
  for (std::int32_t i = 0; i < count; ++i)
    pairs[i].~ZVMacroPair();
  ZVMemFree(pairs);
}
