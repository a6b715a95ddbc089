// The proxy mirror on Linux: a file in INI form in the connector's own folder, read through
// Subversion's own configuration reader.
//
// The proxy password goes where login passwords go: into the first of the user's password stores
// that takes it (PasswordStores.h), under a realm of the connector's own, and the mirror names
// that store. Only where no store takes it is it kept in the mirror, protected by the key file
// (PasswordProtection.h).
#include <svn_auth.h>
#include <svn_config.h>

#include <algorithm>
#include <filesystem>

#include "CSvnProxy.h"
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

}  // namespace

bool readProxyMirror(ProxySettings& settings) {
  if (!subversionRuntime())
    return false;
  SvnPool pool(subversionRuntime());
  svn_config_t* config = readMirror(pool);
  if (!config)
    return false;
  OptionLookup lookup = globalOptions(config);
  bool found = readProxyOptions(lookup, settings);
  std::string password;
  const PasswordStore* store = storeNamedBy(lookup);
  if (store && passwordFromStore(*store, kProxyRealm, password, pool))
    settings.password = zv::WideFromUtf8(password);
  std::fill(password.begin(), password.end(), '\0');
  return found;
}

void writeProxyMirror(const ProxySettings& settings) {
  fs::path folder = privateConfigFolder();
  if (folder.empty() || !subversionRuntime())
    return;
  SvnPool pool(subversionRuntime());
  svn_config_t* old = readMirror(pool);
  const PasswordStore* before = old ? storeNamedBy(globalOptions(old)) : nullptr;
  const PasswordStore* now = nullptr;
  ProxySettings rest = settings;
  rest.password.clear();
  std::vector<MirrorValue> values = mirrorValues(rest);  // every password option deleted
  std::string user = zv::Utf8FromWide(settings.user);
  if (!settings.password.empty()) {
    std::string password = zv::Utf8FromWide(settings.password), stored;
    now = cacheLogin(userStores(pool), SVN_AUTH_CRED_SIMPLE, kProxyRealm, user, password, pool);
    if (now)
      values.push_back({kStoredPasswordOption, now->name});
    else if (protectPassword(password, stored))
      values.push_back({kProtectedPasswordOption, stored});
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
  writePrivateFile(folder / kMirrorFile, text);
}

}  // namespace vcs
