// The HTTP proxy settings of Subversion's "servers" configuration, as the IDE sets and reads them.
//
// An object borrows its session's root pool and "servers" configuration, so it lives no longer than
// the session. Settings persist in the proxy mirror (ProxyMirror.h) and in the user's "servers"
// file; before each network operation the session's own object puts them into memory.
#pragma once

#include <svn_config.h>

#include <string>

#include "IProxy.h"
#include "ProxySettings.h"

namespace vcs {

// The options of a configuration's "global" section, as the proxy settings look them up.
OptionLookup globalOptions(svn_config_t* config);

class CSvnProxy : public IProxy {
public:
  CSvnProxy(apr_pool_t* pool, svn_config_t* servers) : pool_(pool), servers_(servers) {}

  bool ClearProxy() override;
  const char16_t* GetServersFilePath() override;
  bool SetProxy(const char16_t* host, int32_t port, const char16_t* user, const char16_t* password,
                int32_t timeout) override;
  bool GetProxy(char16_t* host, int32_t* port, char16_t* user, char16_t* password, int32_t* timeout) override;

  // Puts the persisted settings into the configuration in memory: the mirror's, or when it names
  // no host, those of the user's "servers" file.
  void ApplyToServers();

private:
  void setOptions(const ProxySettings& settings);
  ProxySettings optionsInMemory() const;
  bool readServersFile();

  apr_pool_t* pool_;
  svn_config_t* servers_;
  ProxySettings fields_;
  std::u16string serversFilePath_;
};

}  // namespace vcs
