// The bound of every walk over references between the definitions of a load: wrapper elements
// and element references, extension bases, array items, simple-type bases. The parser bounds
// the nesting of elements; references between top-level definitions can still chain without
// end, and a walk that recursed once per link would overflow the stack, which no handler of
// the COM boundary can catch. Past the bound the walk ends with a schema fault.
#pragma once

#include <cstddef>
#include <string>

inline constexpr size_t kMaxDefinitionDepth = 256;

// The fault of a chain of definitions longer than the bound, naming where it was stopped.
[[noreturn]] void ThrowDefinitionsTooDeep(const std::u16string& name);
