/*
 * Renders a configuration as text by nested enumeration, sections outside and options inside, both
 * appending to one Writer passed as the baton. The finished text then replaces the file in a
 * single step.
 */
#include "ConfigFileWriter.h"

#include <svn_io.h>

#include <string>

#include "SvnPool.h"

namespace vcs {

namespace {

struct Writer {
  svn_config_t* config;
  std::string text;
};

svn_boolean_t addOption(const char* name, const char* value, void* baton, apr_pool_t*) {
  // Returning TRUE even for an option without a value keeps the enumeration going.
  if (name && value) {
    auto& w = *static_cast<Writer*>(baton);
    w.text.append(name).append(" = ").append(value).append("\r\n");
  }
  return TRUE;
}

svn_boolean_t addSection(const char* name, void* baton, apr_pool_t* pool) {
  auto& w = *static_cast<Writer*>(baton);
  w.text.append("[").append(name).append("]\r\n");
  svn_config_enumerate2(w.config, name, addOption, baton, pool);
  return TRUE;
}

}  // namespace

bool writeSvnConfigFile(svn_config_t* config, const char* path, apr_pool_t* pool) {
  if (!config || !path || !*path)
    return false;
  SvnPool scratch(pool);
  svn_node_kind_t kind = svn_node_none;
  svn_error_t* err = svn_io_check_path(path, &kind, scratch);
  // A missing path is reported as kind "none" without an error, so it is turned away here, as a
  // folder is.
  if (!err && kind != svn_node_file)
    return false;
  Writer writer{config, {}};
  if (!err) {
    svn_config_enumerate_sections2(config, addSection, &writer, scratch);
    // The second path names the file whose permissions the new one takes over: the old file
    // itself.
    err = svn_io_write_atomic2(path, writer.text.data(), writer.text.size(), path, FALSE, scratch);
  }
  if (err) {
    svn_error_clear(err);
    return false;
  }
  return true;
}

}  // namespace vcs
