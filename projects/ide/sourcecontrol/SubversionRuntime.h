// Process-wide start of APR and Subversion, done once on the first Init.
//
// Unlike Subversion's command-line start-up this never changes the process locale (that is the
// host's), and it turns Subversion's internal assertions into errors instead of aborting the IDE.
#pragma once

#include <apr_pools.h>

namespace vcs {

// The pool that lives as long as the library; null when APR could not be started.
apr_pool_t* subversionRuntime();

}  // namespace vcs
