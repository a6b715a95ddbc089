// Passwords kept in Subversion's own password stores, so that Subversion's client and the
// connector share one cache and no password lies in the user's files.
//
// Two stores, tried in the order of the user's "password-stores" option:
// - GnuPG's agent, as Subversion's "gpg-agent" store uses it: the password is held in the agent's
//   cache under the MD5 of the realm string. The connector puts it there with PRESET_PASSPHRASE
//   (the agent must allow it), because Subversion's own store only asks the agent, which prompts.
// - The GNOME keyring, which Subversion reaches through libsecret on the session bus: the password
//   is handed to Subversion's own keyring store, which files it as its client does. A keyring
//   that is locked is left alone; the connector never asks to unlock it.
// Either way the cache entry of Subversion's auth area records only the user name and the store's
// pass type, and the password is read back through Subversion's provider for that store, asked
// without any prompt. Where no store takes the password it is not kept at all: the user is asked
// again, and nothing falls back to clear text.
#pragma once

#include <apr_hash.h>
#include <apr_pools.h>

#include <string>
#include <string_view>
#include <vector>

namespace vcs {

struct PasswordStore {
  // The store's name in "password-stores", also the pass type of the entries it holds.
  const char* name;
  // Subversion's name for its provider of the store.
  const char* provider;
  // Keeps the password of the user for the realm; false when the store is not there or refuses.
  bool (*keep)(const PasswordStore& store, const std::string& realm, const std::string& user,
               const std::string& password, apr_pool_t* pool);
  // Removes the password kept for the realm, where the store lets the connector do so.
  void (*forget)(const PasswordStore& store, const std::string& realm, apr_pool_t* pool);
};

// The text of a cache entry's key; "" when the entry or the key is missing.
std::string entryText(apr_hash_t* entry, const char* key);

// The store of that name or pass type; null for one the connector does not keep passwords in.
const PasswordStore* passwordStore(std::string_view name);

// The password a store holds for a cached simple entry of the realm, asked without any prompt;
// false when it has none.
bool passwordFromStore(const PasswordStore& store, const char* realm, std::string& password, apr_pool_t* pool);

// The stores that the user's configuration (Subversion's configuration hash) lets Subversion keep
// passwords in, in its order: none when "store-passwords" is off.
std::vector<const PasswordStore*> enabledStores(apr_hash_t* config);

// Writes the cache entry of a login under the realm, replacing whatever secret it held: the user
// name, and for a simple login the pass type of the first store that takes the password. Answers
// that store, or null when none took it (the password is then not kept at all).
const PasswordStore* cacheLogin(const std::vector<const PasswordStore*>& stores, const char* kind,
                                const std::string& realm, const std::string& user, const std::string& password,
                                apr_pool_t* pool);

}  // namespace vcs
