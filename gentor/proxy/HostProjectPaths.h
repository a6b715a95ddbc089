// Stored project paths through the host's path functions (genshared), for the current target's
// folder.
#pragma once

#include "ProxyProject.h"
#include "host/genshared.h"
#include "host/hostsys.h"

class HostProjectPaths final : public ProjectPaths {
public:
  // The target folder is read once here, so an object keeps this folder even if the current target
  // changes later. If the call fails, folder_ stays empty.
  HostProjectPaths() {
    char16_t folder[ZV_PATH_CHARS] = {};
    if (ZVGenGetTargetFolder(ZVGetSession(), folder))
      folder_ = folder;
  }
  std::u16string Resolve(std::u16string_view path) const override { return call(ZVGenResolvePath, path); }
  std::u16string Combine(std::u16string_view stored) const override { return call(ZVGenCombinePath, stored); }

private:
  template <typename Function>
  std::u16string call(Function function, std::u16string_view path) const {
    // A string_view need not end in a null character, so the text is copied before c_str() is
    // passed on.
    const std::u16string text(path);
    const char16_t* result = function(text.c_str(), folder_.c_str());
    // With no result from the host, the path comes back unchanged.
    return result ? std::u16string(result) : text;
  }
  std::u16string folder_;
};
