// Writes a Subversion configuration back to its file: "[section]" lines, then "name = value" for
// every option that has a value, CR LF line ends, UTF-8.
#pragma once

#include <svn_config.h>

namespace vcs {

// The file must exist already. It is replaced whole through a temporary file beside it, so a
// failure leaves the old file as it was. False on any error.
bool writeSvnConfigFile(svn_config_t* config, const char* path, apr_pool_t* pool);

}  // namespace vcs
