// The five scanner entry points of the plug-in protocol for one dialect, without the DLL.
#pragma once

#include "dialect.h"

#include <wedit/plugin_protocol.h>

#include <cstdint>

namespace wedit {

class Scanner {
  const Dialect& dialect_;

public:
  explicit Scanner(const Dialect& dialect) noexcept : dialect_(dialect) {}

  const Dialect& dialect() const noexcept { return dialect_; }

  int32_t init(int32_t version) const noexcept { return version == ScannerVersion ? 1 : 0; }
  int32_t styleCount() const noexcept { return static_cast<int32_t>(dialect_.rules().styles.size()); }
  // Fills record with the style's defaults; the name is always NUL-terminated.
  int32_t styleDefault(int32_t style, StyleRecord* record) const noexcept;
  // Whether an edit of this line may change the colouring of the lines after it.
  int32_t rescanFile(const char16_t* characters, int32_t count) const noexcept;
  int32_t scanElement(uint32_t* state, const char16_t* characters, int32_t length, int32_t* position,
                      int32_t* flag) const noexcept;
};

}  // namespace wedit
