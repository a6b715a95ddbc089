// The proxy mirror on Linux: a file in INI form beside the connector's key, read through
// Subversion's own configuration reader.
#include <svn_config.h>

#include <filesystem>

#include "ProxyMirror.h"
#include "SubversionRuntime.h"
#include "SvnPool.h"
#include "UserConfigFolder.h"

namespace vcs {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMirrorFile = "svn-servers";

fs::path mirrorPath() {
  fs::path folder = userConfigFolder();
  return folder.empty() ? folder : folder / kMirrorFile;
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
  return readProxyOptions(
      [&](const char* option) -> std::optional<std::string> {
        const char* value = nullptr;
        svn_config_get(config, &value, SVN_CONFIG_SECTION_GLOBAL, option, nullptr);
        return value ? std::optional<std::string>(value) : std::nullopt;
      },
      settings);
}

void writeProxyMirror(const ProxySettings& settings) {
  fs::path folder = privateConfigFolder();
  if (folder.empty())
    return;
  std::string text = "[global]\r\n";
  for (const MirrorValue& value : mirrorValues(settings))
    if (value.value)
      text += value.name + " = " + *value.value + "\r\n";
  writePrivateFile(folder / kMirrorFile, text);
}

}  // namespace vcs
