// Paths and URLs between the IDE's UTF-16 texts and Subversion's UTF-8 forms.
// A text that cannot serve as a path or URL converts to "", and the caller refuses it.
#pragma once

#include <apr_pools.h>
#include <string>
#include <string_view>
#include <vector>

namespace vcs {

// Absolute, canonical local path; "" for an empty text, so "" never means the current folder.
std::string localPath(std::u16string_view text, apr_pool_t* pool);
// Canonical local path as given (relative paths stay relative); "" for an empty text.
std::string plainPath(std::u16string_view text, apr_pool_t* pool);
// Each text as a local path (absolute) or plain path; false at the first that converts to "".
bool localPaths(const std::vector<std::u16string>& texts, bool absolute, apr_pool_t* pool,
                std::vector<std::string>& paths);
// Canonical repository URL; "" for an empty text or one that is no URL.
std::string repositoryUrl(std::u16string_view text, apr_pool_t* pool);
// A path from Subversion as the IDE shows it: the platform's own separators (allocates in pool).
std::u16string displayPath(const char* path, apr_pool_t* pool);

}  // namespace vcs
