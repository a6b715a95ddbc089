// The host session as the stand-in IDE sets it up before it loads a module.
#pragma once

#include <string>
#include <vector>

#include "host/ZVSession.h"

namespace zvide {

struct IdeSetup {
  std::u16string TargetFolder = u"C:\\zvprojects\\shop\\";  // genshared's current target folder
  std::u16string DefaultAppName = u"shop";                 // the session project's leading text
  std::u16string LibraryList = u"C:\\zvprojects\\shop\\shop.zvl";
  void* MainWindow = nullptr;
  std::vector<std::u16string> AssemblyReferences;  // the current target's, full paths
};

// Fills the session record, the current target folder and the library list of the stand-ins.
ZVSession* PrepareSession(const IdeSetup& setup = IdeSetup());

// The host's state as tests set it through the stand-in IDE.
std::int32_t LiveHostBlocks();                         // blocks of the host heap not yet freed
void FailHostAllocationsAfter(std::int32_t count);     // a negative count: never fail
std::int32_t HostAllocationsLeft();                    // allocations left before failing; negative: never fail
void SetSessionPresent(bool present);                  // whether the host answers a session
void SetTargetFolder(const char16_t* folder);          // none: no current target

}  // namespace zvide
