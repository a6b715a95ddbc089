// Retiring the key file of the earlier scheme (Linux).
//
// An earlier version kept passwords enciphered under a key file of the user's (PasswordProtection.h):
// login entries of Subversion's auth area with the pass type "zv-keyfile", and the proxy mirror's
// option "http-proxy-password-zv-keyfile". Anyone who can read the home folder can read those
// back, so the first time a session or the mirror uses a password store, every such entry moves
// into the first store of the user's configuration that takes it (or loses its password where
// none does), not only the one in hand; once no entry needs the key file, it is deleted. Whatever
// fails to move stays as it was and is tried again the next time.
#pragma once

#include <apr_hash.h>
#include <apr_pools.h>

#include <string>
#include <vector>

namespace vcs {

struct PasswordStore;

// Moves one cache entry of the earlier scheme (as read, `entry`) into the first of the stores that
// takes its password. The deciphered password is left in `password`, for the caller to answer
// once and wipe; "" when it cannot be deciphered.
void moveKeyFileEntry(const std::vector<const PasswordStore*>& stores, const char* kind, const char* realm,
                      apr_hash_t* entry, std::string& password, apr_pool_t* pool);

// Moves every entry of the earlier scheme and deletes the key file when none is left. Nothing
// happens without a key file. Never throws.
void retireKeyFile(const std::vector<const PasswordStore*>& stores, apr_pool_t* pool) noexcept;

// Defined with the proxy mirror: moves the mirror's protected password into the stores; true when
// the mirror holds none any more.
bool moveKeyFileProxyPassword(const std::vector<const PasswordStore*>& stores, apr_pool_t* pool);

}  // namespace vcs
