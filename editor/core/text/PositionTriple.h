// A position that survives changes to the block structure: plain numbers instead of pointers.
#pragma once

#include <cstdint>

namespace zv {

class Buffer;

struct PositionTriple {
  int32_t column = 0;
  int32_t line = 0;
  Buffer* buffer = nullptr;

  bool operator==(const PositionTriple& o) const noexcept {
    return column == o.column && line == o.line && buffer == o.buffer;
  }
};

}  // namespace zv
