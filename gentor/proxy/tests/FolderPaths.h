// Stored paths for tests: a path under the target folder is stored without it, any other path
// unchanged, as the host's path functions do.
#pragma once

#include <string>

#include "ProxyProject.h"

class FolderPaths : public ProjectPaths {
public:
  explicit FolderPaths(std::u16string folder) : folder_(std::move(folder)) {}
  std::u16string Resolve(std::u16string_view path) const override {
    if (path.substr(0, folder_.size()) == folder_)
      return std::u16string(path.substr(folder_.size()));
    return std::u16string(path);
  }
  std::u16string Combine(std::u16string_view stored) const override {
    const bool full = (stored.size() >= 2 && stored[1] == u':') || (!stored.empty() && stored[0] == u'\\');
    return full ? std::u16string(stored) : folder_ + std::u16string(stored);
  }

private:
  std::u16string folder_;
};
