// Edits of the user's Subversion configuration files ("config", "servers") that change only the
// lines an operation concerns and keep every other byte: comments, blank lines, order, line ends,
// options without a value and %(name)s references.
//
// The file format is Subversion's: "[section]" lines; an option line starts in the first column
// with its name, ends the name at ":" or "=", and continues on the following lines that start with
// a blank; lines starting with "#" are comments. Section and option names match without regard to
// case, as Subversion reads them (it takes "HTTP-PROXY-HOST" for "http-proxy-host").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcs {

// The text without the named options of the section (and their continuation lines).
std::string removeOptions(std::string_view text, std::string_view section, const std::vector<std::string>& names);

// Removes the options from the file at path; the file is rewritten only when that changes it
// (FileReplace.h: links followed, mode kept). False when it could not be read or written.
bool removeOptionsFromFile(const char* path, std::string_view section, const std::vector<std::string>& names);

}  // namespace vcs
