// Protection of the proxy password that the proxy mirror keeps, for the current user: Base64 text
// without line breaks. (Login passwords go to Subversion's own stores instead, PasswordStores.h;
// on Linux the proxy password too, and this protection is left for where no store takes it.)
//
// Windows: Subversion's own "wincrypt" form (CryptProtectData, description
// "auth_svn.simple.wincrypt", no entropy, no user interface), which Subversion reads too.
// Linux: AES-256-GCM under a per-user key file that only the user can read, created on first use.
#pragma once

#include <string>

namespace vcs {

// The "passtype" of cache entries protected this way.
extern const char* const kProtectedPassType;

bool protectPassword(const std::string& utf8, std::string& stored);
bool unprotectPassword(const std::string& stored, std::string& utf8);

}  // namespace vcs
