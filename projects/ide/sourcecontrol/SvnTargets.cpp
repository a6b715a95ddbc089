/*
 * Builds the APR array of C strings that Subversion's client functions take as targets, with each
 * string copied into the pool.
 */
#include "SvnTargets.h"

#include <apr_strings.h>

namespace vcs {

apr_array_header_t* targetArray(const std::vector<std::string>& paths, apr_pool_t* pool) {
  apr_array_header_t* array = apr_array_make(pool, static_cast<int>(paths.size()), sizeof(const char*));
  for (const std::string& path : paths)
    APR_ARRAY_PUSH(array, const char*) = apr_pstrmemdup(pool, path.data(), path.size());
  return array;
}

}  // namespace vcs
