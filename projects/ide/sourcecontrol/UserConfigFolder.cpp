/*
 * Finds the connector's folder from the environment, creates and checks it, and writes files meant
 * for the user alone. An empty path stands for failure throughout.
 */
#include "UserConfigFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "FileReplace.h"

namespace vcs {

namespace fs = std::filesystem;

fs::path userConfigFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
    return fs::path(config) / "zolvar";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return fs::path(home) / ".config" / "zolvar";
  return {};
}

fs::path privateConfigFolder() {
  fs::path folder = userConfigFolder();
  if (folder.empty())
    return {};
  std::error_code ec;
  fs::path parent = folder.parent_path();
  if (!fs::exists(parent, ec)) {
    fs::create_directories(parent, ec);
    fs::permissions(parent, fs::perms::owner_all, ec);  // as the base directory rules ask of a new one
  }
  // A name that already exists passes here and is judged by the checks below.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return {};
  struct stat st {};
  // lstat does not follow links, so a link fails the directory test.
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return {};
  // A mode of 0755 leaves 055 under the mask and is narrowed; 0700 leaves 0.
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)  // made by an older version
    return {};
  return folder;
}

bool writePrivateFile(const fs::path& path, std::string_view bytes) { return replaceFile(path, bytes, 0600); }

}  // namespace vcs
