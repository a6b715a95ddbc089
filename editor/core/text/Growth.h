// Room for more elements in a vector-like container, made so that pushing them cannot fail.
//
// Capacity grows at least twofold: an edit that makes room before each push then copies each
// element a bounded number of times over a long run of edits, where reserving exactly the
// size needed would copy the whole container on every one.
#pragma once

#include <algorithm>
#include <cstddef>

namespace zv {

template <class Container>
void ReserveMore(Container& container, size_t more) {
  size_t wanted = container.size() + more;
  if (wanted > container.capacity())
    container.reserve(std::max(wanted, 2 * container.capacity()));
}

}  // namespace zv
