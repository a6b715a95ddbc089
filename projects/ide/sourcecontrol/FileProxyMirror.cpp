// The proxy mirror on Linux: a file in INI form in the connector's own folder, read through
// Subversion's own configuration reader.
//
// The proxy password goes where login passwords go: into the first of the user's password stores
// that takes it (PasswordStores.h), under a realm of the connector's own, and the mirror names
// that store. Where no store takes it, no file keeps it: the process holds it for as long as it
// runs. A password that an earlier version kept in the mirror under the key file moves into a
// store the first time the mirror is read (KeyFileRetirement.h).
#include <svn_auth.h>
#include <svn_config.h>

#include <algorithm>
#include <filesystem>

#include "CSvnProxy.h"
#include "KeyFileRetirement.h"
#include "PasswordProtection.h"
#include "PasswordStores.h"
#include "ProxyMirror.h"
#include "SubversionRuntime.h"
#include "SvnPool.h"
#include "UserConfigFolder.h"
#include "Utf16.h"

namespace vcs {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMirrorFile = "svn-servers";
// The option that names the store holding the password, and the realm it is filed under there.
constexpr const char* kStoredPasswordOption = "http-proxy-password-store";
constexpr const char* kProxyRealm = "<zolvar:http-proxy> HTTP proxy of the Subversion connector";

fs::path mirrorPath() {
  fs::path folder = userConfigFolder();
  return folder.empty() ? folder : folder / kMirrorFile;
}

// The stores the user's Subversion configuration names, read afresh.
std::vector<const PasswordStore*> userStores(apr_pool_t* pool) {
  apr_hash_t* config = nullptr;
  if (svn_error_t* err = svn_config_get_config(&config, nullptr, pool)) {
    svn_error_clear(err);
    return {};
  }
  return enabledStores(config);
}

svn_config_t* readMirror(apr_pool_t* pool) {
  fs::path path = mirrorPath();
  svn_config_t* config = nullptr;
  if (path.empty())
    return nullptr;
  if (svn_error_t* err = svn_config_read3(&config, path.c_str(), TRUE, FALSE, FALSE, pool)) {
    svn_error_clear(err);
    return nullptr;
  }
  return config;
}

const PasswordStore* storeNamedBy(const OptionLookup& lookup) {
  std::optional<std::string> name = lookup(kStoredPasswordOption);
  return name ? passwordStore(*name) : nullptr;
}

// A password that no store took, for the user it was given with; this process alone holds it.
struct UnkeptPassword {
  std::string user;
  std::string password;

  void set(const std::string& forUser, const std::string& secret) {
    clear();
    user = forUser;
    password = secret;
  }
  void clear() {
    std::fill(password.begin(), password.end(), '\0');
    password.clear();
    user.clear();
  }
};

UnkeptPassword& unkeptPassword() {
  static UnkeptPassword held;
  return held;
}

// Writes the mirror for the settings, the password into the first of the stores that takes it.
bool writeMirror(const ProxySettings& settings, const std::vector<const PasswordStore*>& stores, apr_pool_t* pool) {
  fs::path folder = privateConfigFolder();
  if (folder.empty())
    return false;
  svn_config_t* old = readMirror(pool);
  const PasswordStore* before = old ? storeNamedBy(globalOptions(old)) : nullptr;
  const PasswordStore* now = nullptr;
  ProxySettings rest = settings;
  rest.password.clear();
  std::vector<MirrorValue> values = mirrorValues(rest);  // every password option deleted
  std::string user = zv::Utf8FromWide(settings.user);
  unkeptPassword().clear();
  if (!settings.password.empty()) {
    std::string password = zv::Utf8FromWide(settings.password);
    now = cacheLogin(stores, SVN_AUTH_CRED_SIMPLE, kProxyRealm, user, password, pool);
    if (now)
      values.push_back({kStoredPasswordOption, now->name});
    else
      unkeptPassword().set(user, password);
    std::fill(password.begin(), password.end(), '\0');
  }
  // A password the settings no longer keep there leaves the store, and its cache entry the pass type.
  if (before && before != now) {
    before->forget(*before, kProxyRealm, pool);
    if (!now)
      cacheLogin({}, SVN_AUTH_CRED_SIMPLE, kProxyRealm, user, "", pool);
  }
  std::string text = "[global]\r\n";
  for (const MirrorValue& value : values)
    if (value.value)
      text += value.name + " = " + *value.value + "\r\n";
  return writePrivateFile(folder / kMirrorFile, text);
}

}  // namespace

bool moveKeyFileProxyPassword(const std::vector<const PasswordStore*>& stores, apr_pool_t* pool) {
  SvnPool scratch(pool);
  svn_config_t* config = readMirror(scratch);
  if (!config)
    return true;
  OptionLookup lookup = globalOptions(config);
  if (!lookup(kProtectedPasswordOption.c_str()))
    return true;
  ProxySettings settings;
  readProxyOptions(lookup, settings);  // deciphers the old password
  bool moved = writeMirror(settings, stores, scratch);
  std::fill(settings.password.begin(), settings.password.end(), u'\0');
  return moved;
}

bool readProxyMirror(ProxySettings& settings) {
  if (!subversionRuntime())
    return false;
  SvnPool pool(subversionRuntime());
  svn_config_t* config = readMirror(pool);
  if (!config)
    return false;
  OptionLookup lookup = globalOptions(config);
  bool found = readProxyOptions(lookup, settings);
  if (lookup(kProtectedPasswordOption.c_str())) {
    // The earlier form: answered this once from the key file, while the password (and everything
    // else the key file protects) moves into the user's store.
    std::vector<const PasswordStore*> stores = userStores(pool);
    moveKeyFileProxyPassword(stores, pool);
    retireKeyFile(stores, pool);
    return found;
  }
  std::string password;
  const PasswordStore* store = storeNamedBy(lookup);
  if (store && passwordFromStore(*store, kProxyRealm, password, pool))
    settings.password = zv::WideFromUtf8(password);
  else if (!store && settings.password.empty() && zv::Utf8FromWide(settings.user) == unkeptPassword().user)
    settings.password = zv::WideFromUtf8(unkeptPassword().password);
  std::fill(password.begin(), password.end(), '\0');
  return found;
}

void writeProxyMirror(const ProxySettings& settings) {
  if (!subversionRuntime())
    return;
  SvnPool pool(subversionRuntime());
  std::vector<const PasswordStore*> stores = userStores(pool);
  writeMirror(settings, stores, pool);
  retireKeyFile(stores, pool);
}

}  // namespace vcs
