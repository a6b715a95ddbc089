// The connector's own folder in the user's configuration area, and private files in it.
//
// One rule for every file the connector keeps for the user on Linux: $XDG_CONFIG_HOME/zolvar, or
// ~/.config/zolvar when XDG_CONFIG_HOME is unset or not absolute. The folder is created for the
// user alone (0700) and a file is created 0600 from the start, never widened and narrowed later.
#pragma once

#include <filesystem>
#include <string_view>

namespace vcs {

// The folder's path; "" when neither variable gives an absolute path.
std::filesystem::path userConfigFolder();

// Creates the folder (0700) when missing; "" when it cannot be made, or is a link or someone else's.
std::filesystem::path privateConfigFolder();

// Replaces the file in the private folder whole, through a temporary file of mode 0600 beside it.
bool writePrivateFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vcs
