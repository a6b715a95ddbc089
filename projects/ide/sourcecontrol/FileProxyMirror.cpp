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

}  // namespace

bool readProxyMirror(ProxySettings& settings) {
  fs::path path = mirrorPath();
  if (path.empty() || !subversionRuntime())
    return false;
  SvnPool pool(subversionRuntime());
  svn_config_t* config = nullptr;
  if (svn_error_t* err = svn_config_read3(&config, path.c_str(), TRUE, FALSE, FALSE, pool)) {
    svn_error_clear(err);
    return false;
  }
  auto lookup = [&](const char* option) -> std::optional<std::string> {
    const char* value = nullptr;
    svn_config_get(config, &value, SVN_CONFIG_SECTION_GLOBAL, option, nullptr);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  bool found = readProxyOptions(lookup, settings);
  std::string password;
  std::optional<std::string> storeName = lookup(kStoredPasswordOption);
  const PasswordStore* store = storeName ? passwordStore(*storeName) : nullptr;
  if (store && passwordFromStore(*store, kProxyRealm, password, pool))
    settings.password = zv::WideFromUtf8(password);
  std::fill(password.begin(), password.end(), '\0');
  return found;
}

void writeProxyMirror(const ProxySettings& settings) {
  fs::path folder = privateConfigFolder();
  if (folder.empty() || !subversionRuntime())
    return;
  ProxySettings rest = settings;
  rest.password.clear();
  std::vector<MirrorValue> values = mirrorValues(rest);  // every password option deleted
  if (!settings.password.empty()) {
    SvnPool pool(subversionRuntime());
    std::string password = zv::Utf8FromWide(settings.password), stored;
    if (const PasswordStore* store = cacheLogin(userStores(pool), SVN_AUTH_CRED_SIMPLE, kProxyRealm,
                                                zv::Utf8FromWide(settings.user), password, pool))
      values.push_back({kStoredPasswordOption, store->name});
    else if (protectPassword(password, stored))
      values.push_back({kProtectedPasswordOption, stored});
    std::fill(password.begin(), password.end(), '\0');
  }
  std::string text = "[global]\r\n";
  for (const MirrorValue& value : values)
    if (value.value)
      text += value.name + " = " + *value.value + "\r\n";
  writePrivateFile(folder / kMirrorFile, text);
}

}  // namespace vcs
