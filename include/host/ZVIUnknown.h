// The root of every IDE interface, in the COM manner: slots 0 to 2 of every table.
//
// Interfaces here are abstract classes of __stdcall operations in slot order with no data
// members. None declares a C++ destructor: where an object's table has a destructor slot (a
// deleting destructor that the object's own Release calls), that slot is an ordinary operation
// taking the deletion flags, so the table keeps the slot numbers the IDE relies on under every
// compiler.
#pragma once

#include "host/ZVTypes.h"

class ZVIUnknown {
public:
  // Answers the object's interface for the identifier with a reference added, or ZV_FAIL with
  // the out pointer untouched.
  virtual ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) = 0;  // 0
  virtual std::uint32_t ZV_STDCALL AddRef() = 0;                                   // 1: new count
  virtual std::uint32_t ZV_STDCALL Release() = 0;                                  // 2: new count, 0 when destroyed
};
