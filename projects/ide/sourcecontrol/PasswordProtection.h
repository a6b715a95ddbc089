// Protection of the proxy password that the proxy mirror keeps, for the current user: Base64 text
// without line breaks. (Login passwords go to Subversion's own stores instead, PasswordStores.h.)
//
// Windows: Subversion's own "wincrypt" form (CryptProtectData, description
// "auth_svn.simple.wincrypt", no entropy, no user interface), which Subversion reads too.
// Linux: AES-256-GCM under a per-user key file that only the user can read. The connector no
// longer protects anything this way there (passwords go to the user's stores): what an earlier
// version protected is read once to move it into a store, and the key file then goes
// (KeyFileRetirement.h).
#pragma once

#include <string>

namespace vcs {

// The "passtype" of cache entries protected this way.
extern const char* const kProtectedPassType;

bool protectPassword(const std::string& utf8, std::string& stored);
bool unprotectPassword(const std::string& stored, std::string& utf8);

#ifndef _WIN32
// The key file of the Linux protection, which only entries of the earlier scheme still need.
bool protectionKeyExists();
// Deletes it; true when it is gone.
bool removeProtectionKey();
#endif

}  // namespace vcs
