// The persisted copy of the proxy settings that outlives sessions.
//
// Windows: Subversion's registry form of its servers configuration, the key
// Software\Tigris.org\Subversion\Servers, whose subkey "global" holds one value per option;
// Subversion reads it too. Read from HKEY_CURRENT_USER, else HKEY_LOCAL_MACHINE; written to
// HKEY_CURRENT_USER only, the key created when missing. Linux: the file
// zolvar/svn-servers in the connector's configuration folder (UserConfigFolder.h), same sections
// and options in INI form, the password in the user's password store where one takes it; only
// the connector reads it, and it carries the settings into the servers configuration in memory
// before each network operation.
#pragma once

#include "ProxySettings.h"

namespace vcs {

// Reads the first mirror that opens into settings. False when none opens or it holds no host.
bool readProxyMirror(ProxySettings& settings);
// Writes the values of mirrorValues(settings). Nothing happens when no mirror can be opened for writing.
void writeProxyMirror(const ProxySettings& settings);

}  // namespace vcs
