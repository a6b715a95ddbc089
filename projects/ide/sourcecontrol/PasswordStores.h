// Passwords kept in Subversion's own password stores, so that Subversion's client and the
// connector share one cache and no password lies in the user's files.
//
// The store is GnuPG's agent, as Subversion's "gpg-agent" store uses it: the password is held in
// the agent's cache under the MD5 of the realm string, and the cache entry of Subversion's auth
// area records only the user name and the pass type "gpg-agent". The connector puts the password
// into the agent with PRESET_PASSPHRASE (the agent must allow it) and reads it back through
// Subversion's own gpg-agent provider. Where no store takes the password it is not kept at all:
// the user is asked again, and nothing falls back to clear text.
#pragma once

#include <apr_pools.h>

#include <string>

namespace vcs {

// The pass type Subversion writes for entries whose password the agent holds.
extern const char* const kAgentPassType;

// Puts the password into the running agent for the realm; false when there is no agent or it
// refuses (for instance without allow-preset-passphrase).
bool keepPasswordInAgent(const std::string& realm, const std::string& password, apr_pool_t* pool);

// The password the agent holds for a cached simple entry of the realm, asked without any prompt;
// false when the agent has none.
bool passwordFromAgent(const char* realm, std::string& password, apr_pool_t* pool);

}  // namespace vcs
