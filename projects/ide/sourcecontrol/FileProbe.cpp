/*
 * File system failures come back through error codes and become plain answers: an absent path
 * gives an empty probe, and a folder that cannot be opened gives no entries.
 */
#include "FileProbe.h"

#include <algorithm>
#include <vector>

namespace vcs {

namespace fs = std::filesystem;

FileProbe probeFile(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // Tested before ec, because ec may also be set for a path that does not exist.
  if (status.type() == fs::file_type::not_found)
    return {};
  if (ec)
    return {true, false};
  return {true, status.type() == fs::file_type::directory};
}

bool isRealDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

void scanFolder(const fs::path& folder, const std::function<void(const fs::path&, bool)>& visit) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  // The listing is read in full before the first visit; an error midway keeps the entries read so
  // far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(*it);
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  for (const fs::directory_entry& entry : entries) {
    bool directory = entry.symlink_status(ec).type() == fs::file_type::directory;
    visit(entry.path(), directory);
    if (directory)
      scanFolder(entry.path(), visit);
  }
}

}  // namespace vcs
