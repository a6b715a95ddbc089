// The proxy mirror on Linux: a file in INI form beside the connector's key, read through
// Subversion's own configuration reader.
#include <svn_config.h>
#include <svn_io.h>

#include <cstdlib>
#include <filesystem>

#include "ProxyMirror.h"
#include "SubversionRuntime.h"
#include "SvnPool.h"

namespace vcs {

namespace {

namespace fs = std::filesystem;

fs::path mirrorPath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
    return fs::path(config) / "zolvar" / "svn-servers";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return fs::path(home) / ".config" / "zolvar" / "svn-servers";
  return {};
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
  fs::path path = mirrorPath();
  if (path.empty() || !subversionRuntime())
    return;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::string text = "[global]\r\n";
  for (const MirrorValue& value : mirrorValues(settings))
    if (value.value)
      text += value.name + " = " + *value.value + "\r\n";
  SvnPool pool(subversionRuntime());
  // Replaced whole through a temporary file, readable by the user only.
  svn_error_t* err = svn_io_write_atomic2(path.c_str(), text.data(), text.size(), nullptr, FALSE, pool);
  if (!err)
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
  svn_error_clear(err);
}

}  // namespace vcs
