// The integer return value of a script-callable export.
#pragma once

#include "host/hostvm.h"

inline void SetIntegerReturn(ZVVMCall* call, std::int16_t value) {
  ZVVMValue result{};
  result.Data.Integer = value;
  result.Flags = ZVVMIntegerValue;
  ZVVMSetReturn(call, &result);
}
