// Replacing a file whole, so that a failure at any point leaves the old file as it was: the new
// text goes to a temporary file beside the target (unpredictable name, created exclusively, mode
// set before any byte is written) and is renamed over it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace vcs {

// Writes the file anew with the given mode.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

// Rewrites an existing file of the user's: a symbolic link is followed to the file it names (the
// link stays a link), the file keeps its mode, and a read-only file is refused.
bool rewriteUserFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vcs
