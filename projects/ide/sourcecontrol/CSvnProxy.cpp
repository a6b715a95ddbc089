/*
 * Moves the proxy settings between three places: the "servers" configuration in memory, the proxy
 * mirror and the user's own "servers" file. Setting changes memory first and then copies the
 * result to the mirror; clearing does the same and also edits the user's file. ApplyToServers goes
 * the other way, from the mirror or else the file back into memory. The readers share fields_, so
 * a later read replaces what an earlier one left there.
 */
#include "CSvnProxy.h"

#include "ConfigFileEdit.h"
#include "ProxyMirror.h"
#include "SvnPool.h"
#include "Utf16.h"

namespace vcs {

// The lookup keeps the bare config pointer, so it must not be used after the configuration's pool
// is gone. Values come back as copied strings and may outlive it.
OptionLookup globalOptions(svn_config_t* config) {
  return [config](const char* option) -> std::optional<std::string> {
    const char* value = nullptr;
    svn_config_get(config, &value, SVN_CONFIG_SECTION_GLOBAL, option, nullptr);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
}

void CSvnProxy::setOptions(const ProxySettings& settings) {
  auto text = [this](const char* option, const std::u16string& value) {
    std::string utf8 = zv::Utf8FromWide(value);
    // An empty text is passed as null, which unsets the option, so that globalOptions reports it
    // as absent and not as "".
    svn_config_set(servers_, SVN_CONFIG_SECTION_GLOBAL, option, value.empty() ? nullptr : utf8.c_str());
  };
  auto number = [this](const char* option, int32_t value) {
    // Zero means "not set" for the port and the timeout, as an empty string does for the texts.
    if (value != 0)
      svn_config_set_int64(servers_, SVN_CONFIG_SECTION_GLOBAL, option, value);
    else
      svn_config_set(servers_, SVN_CONFIG_SECTION_GLOBAL, option, nullptr);
  };
  text(kProxyHost, settings.host);
  number(kProxyPort, settings.port);
  text(kProxyUser, settings.user);
  text(kProxyPassword, settings.password);
  number(kHttpTimeout, settings.timeout);
}

ProxySettings CSvnProxy::optionsInMemory() const {
  ProxySettings settings;
  readProxyOptions(globalOptions(servers_), settings);
  return settings;
}

bool CSvnProxy::SetProxy(const char16_t* host, int32_t port, const char16_t* user, const char16_t* password,
                         int32_t timeout) {
  if (!servers_)
    return false;
  try {
    setOptions({std::u16string(textArg(host)), port, std::u16string(textArg(user)), std::u16string(textArg(password)),
                timeout});
    // The mirror gets what memory holds after the change, read back through the same lookup that
    // ApplyToServers uses for the file.
    writeProxyMirror(optionsInMemory());
  } catch (...) {
  }
  return true;
}

bool CSvnProxy::ClearProxy() {
  if (!servers_)
    return false;
  try {
    setOptions({});
    writeProxyMirror(optionsInMemory());
    const char16_t* path = GetServersFilePath();
    // The user's file loses its proxy options and nothing else.
    return path && removeOptionsFromFile(zv::Utf8FromWide(path).c_str(), SVN_CONFIG_SECTION_GLOBAL,
                                         {kProxyHost, kProxyPort, kProxyUser, kProxyPassword, kHttpTimeout});
  } catch (...) {
    return false;
  }
}

const char16_t* CSvnProxy::GetServersFilePath() {
  // The path is kept in a member because the returned pointer must outlive both the call and its
  // scratch pool. After a failure the member stays empty, so the next call asks Subversion again.
  if (serversFilePath_.empty()) {
    SvnPool scratch(pool_);
    const char* path = nullptr;
    svn_error_t* err = svn_config_get_user_config_path(&path, nullptr, SVN_CONFIG_CATEGORY_SERVERS, scratch);
    if (err || !path) {
      svn_error_clear(err);
      return nullptr;
    }
    serversFilePath_ = zv::WideFromUtf8(path);
  }
  return serversFilePath_.c_str();
}

bool CSvnProxy::GetProxy(char16_t*, int32_t* port, char16_t*, char16_t*, int32_t* timeout) {
  try {
    if (!readProxyMirror(fields_))
      return false;
  } catch (...) {
    return false;
  }
  if (port)
    *port = fields_.port;
  if (timeout)
    *timeout = fields_.timeout;
  return true;
}

bool CSvnProxy::readServersFile() {
  const char16_t* path = GetServersFilePath();
  if (!path)
    return false;
  SvnPool scratch(pool_);
  svn_config_t* config = nullptr;
  // The first TRUE makes a missing file an error, which ends here as false.
  if (svn_error_t* err = svn_config_read3(&config, zv::Utf8FromWide(path).c_str(), TRUE, FALSE, FALSE, scratch)) {
    svn_error_clear(err);
    return false;
  }
  return readProxyOptions(globalOptions(config), fields_);
}

void CSvnProxy::ApplyToServers() {
  if (!servers_)
    return;
  if (!readProxyMirror(fields_))
    readServersFile();
  setOptions(fields_);
}

}  // namespace vcs
