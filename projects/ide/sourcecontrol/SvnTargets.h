// Path lists handed to Subversion.
#pragma once

#include <apr_tables.h>

#include <string>
#include <vector>

namespace vcs {

// An array of the given strings, copied into the pool.
apr_array_header_t* targetArray(const std::vector<std::string>& paths, apr_pool_t* pool);

}  // namespace vcs
