// The macros a generator offers for its post-build commands: (name, value) pairs in an array of
// the host allocator, made by the generator's ExpandMacros and freed by the command runner.
#pragma once

#include <cstdint>

#include "CZV_String.h"

struct ZVMacroPair {
  CZV_String Name;
  CZV_String Value;
};

// `count` empty pairs, or none when the host heap has no room.
ZVMacroPair* NewMacroPairs(std::int32_t count);
void FreeMacroPairs(ZVMacroPair* pairs, std::int32_t count);
