// The host session as the stand-in IDE sets it up before it loads a module.
#pragma once

#include <string>

#include "host/ZVSession.h"

namespace zvide {

struct IdeSetup {
  std::u16string TargetFolder = u"C:\\zvprojects\\shop\\";  // genshared's current target folder
  std::u16string DefaultAppName = u"shop";                 // the session project's leading text
  std::u16string LibraryList = u"C:\\zvprojects\\shop\\shop.zvl";
  void* MainWindow = nullptr;
};

// Fills the session record, the current target folder and the library list of the stand-ins.
ZVSession* PrepareSession(const IdeSetup& setup = IdeSetup());

}  // namespace zvide
