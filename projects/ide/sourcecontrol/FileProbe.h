// What the file system says about a path, and the folder walk of unversioned folders.
#pragma once

#include <filesystem>
#include <functional>

namespace vcs {

struct FileProbe {
  bool exists = false;
  bool directory = false;
};

// A path that cannot be examined for another reason than its absence counts as an existing file.
FileProbe probeFile(const std::filesystem::path& path);

// A folder itself, not a link to one.
bool isRealDirectory(const std::filesystem::path& path);

// Calls visit for every entry below folder, in name order, a folder's contents right after the
// folder. Symbolic links are reported but never followed, so a link to a parent cannot loop.
void scanFolder(const std::filesystem::path& folder,
                const std::function<void(const std::filesystem::path&, bool directory)>& visit);

}  // namespace vcs
