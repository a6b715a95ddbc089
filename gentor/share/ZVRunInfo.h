// Run settings of a project: the program to start for it, its arguments and start folder. They
// live in the IDE's profile under "ProjectRunInfo\<project>", paths stored relative to the
// project folder. The concrete generator creates the record; the framework destroys it.
#pragma once

#include "CZV_String.h"
#include "host/ZVSession.h"

struct ZVRunInfo {
  explicit ZVRunInfo(ZVSession* session) noexcept : Session(session) {}

  // Reads the three values; stops at the first missing one. StartIn becomes the folder whenever
  // it was not read. False when the profile or the project's key is missing.
  bool Load(const char16_t* folder, const char16_t* projectName);
  // Stores the three values; true only when all three were stored.
  bool Save(const char16_t* folder, const char16_t* projectName);

  CZV_String Application;
  CZV_String Arguments;
  CZV_String StartIn;
  ZVSession* Session;
};
