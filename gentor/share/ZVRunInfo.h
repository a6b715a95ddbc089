// Run settings of a project: the program to start for it, its arguments and start folder.
// The concrete generator creates the record in its constructor; the framework destroys it.
#pragma once

#include "CZV_String.h"
#include "host/ZVSession.h"

struct ZVRunInfo {
  explicit ZVRunInfo(ZVSession* session) noexcept : Session(session) {}

  CZV_String Application;
  CZV_String Arguments;
  CZV_String StartIn;
  ZVSession* Session;
};
