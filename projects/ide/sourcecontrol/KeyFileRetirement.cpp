/*
 * Moves passwords kept under the old key file into password stores and then deletes that file.
 * retireKeyFile walks the auth area to collect matching entries, moves them one by one, has the
 * proxy mirror move its own password, and walks again to see what remains. The key goes last,
 * because an entry still enciphered under it could not be read afterwards. A failure along the way
 * leaves the key in place, so a later call can start over.
 */
#include "KeyFileRetirement.h"

#include <svn_config.h>
#include <svn_hash.h>

#include <algorithm>
#include <utility>

#include "PasswordProtection.h"
#include "PasswordStores.h"
#include "SvnPool.h"

namespace vcs {

namespace {

using EntryKeys = std::vector<std::pair<std::string, std::string>>;  // kind, realm

struct Search {
  EntryKeys found;
  bool failed = false;
};

// Only collects kind and realm, leaving the rewriting of entries until the walk is over.
svn_error_t* noteKeyFileEntry(svn_boolean_t* deleteEntry, void* baton, const char* kind, const char* realm,
                              apr_hash_t* entry, apr_pool_t*) {
  *deleteEntry = FALSE;
  auto& search = *static_cast<Search*>(baton);
  if (kind && realm && entryText(entry, SVN_CONFIG_AUTHN_PASSTYPE_KEY) == kProtectedPassType) {
    // Subversion's C code calls this function, and an exception must not unwind through it. The
    // flag makes keyFileEntries report failure, so an incomplete list is not taken for the whole.
    try {
      search.found.emplace_back(kind, realm);
    } catch (...) {
      search.failed = true;
    }
  }
  return SVN_NO_ERROR;
}

// The entries of the earlier scheme in the user's auth area; false when the area cannot be walked.
bool keyFileEntries(EntryKeys& found, apr_pool_t* pool) {
  Search search;
  svn_error_t* err = svn_config_walk_auth_data(nullptr, noteKeyFileEntry, &search, pool);
  svn_error_clear(err);
  found = std::move(search.found);
  return !err && !search.failed;
}

}  // namespace

void moveKeyFileEntry(const std::vector<const PasswordStore*>& stores, const char* kind, const char* realm,
                      apr_hash_t* entry, std::string& password, apr_pool_t* pool) {
  password.clear();
  if (!unprotectPassword(entryText(entry, SVN_CONFIG_AUTHN_PASSWORD_KEY), password))
    password.clear();
  cacheLogin(stores, kind, realm, entryText(entry, SVN_CONFIG_AUTHN_USERNAME_KEY), password, pool);
}

void retireKeyFile(const std::vector<const PasswordStore*>& stores, apr_pool_t* pool) noexcept {
  try {
    if (!protectionKeyExists())
      return;
    SvnPool scratch(pool);
    EntryKeys old;
    if (!keyFileEntries(old, scratch))
      return;
    for (const auto& [kind, realm] : old) {
      // A pool for each entry releases what was read for it before the next one starts.
      SvnPool each(static_cast<apr_pool_t*>(scratch));
      apr_hash_t* entry = nullptr;
      if (svn_error_t* err = svn_config_read_auth_data(&entry, kind.c_str(), realm.c_str(), nullptr, each)) {
        svn_error_clear(err);
        // An unreadable entry is skipped without stopping the others.
        continue;
      }
      std::string password;
      if (entry)
        moveKeyFileEntry(stores, kind.c_str(), realm.c_str(), entry, password, each);
      std::fill(password.begin(), password.end(), '\0');
    }
    bool mirrorDone = moveKeyFileProxyPassword(stores, scratch);
    // The second walk decides, not the results of the moves: cacheLogin discards an error from
    // writing an entry, so only a fresh look shows what still has the old pass type. If the mirror
    // is not done or this walk fails, the key stays.
    EntryKeys left;
    if (mirrorDone && keyFileEntries(left, scratch) && left.empty())
      removeProtectionKey();
  } catch (...) {
    // Tried again the next time a store is used.
  }
}

}  // namespace vcs
