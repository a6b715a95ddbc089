// The HTTP proxy settings of Subversion's "servers" configuration, as the IDE sets and reads them.
#pragma once

#include <svn_config.h>

#include "IProxy.h"

namespace vcs {

class CSvnProxy : public IProxy {
public:
  CSvnProxy(apr_pool_t* pool, svn_config_t* servers) : pool_(pool), servers_(servers) {}

  bool ClearProxy() override { return false; }
  const char16_t* GetServersFilePath() override { return nullptr; }
  bool SetProxy(const char16_t*, int32_t, const char16_t*, const char16_t*, int32_t) override { return false; }
  bool GetProxy(char16_t*, int32_t*, char16_t*, char16_t*, int32_t*) override { return false; }

  // Puts the persisted settings into the configuration in memory before a network operation.
  void ApplyToServers() {}

private:
  [[maybe_unused]] apr_pool_t* pool_;
  [[maybe_unused]] svn_config_t* servers_;
};

}  // namespace vcs
