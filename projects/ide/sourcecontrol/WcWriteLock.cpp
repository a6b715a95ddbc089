/*
 * Holds a working-copy write lock for the lifetime of an object. A failed acquire is cleared and
 * leaves root_ empty, which tells the destructor there is nothing to release.
 */
#include "WcWriteLock.h"

#include "SvnPool.h"

namespace vcs {

WcWriteLock::WcWriteLock(svn_wc_context_t* wc, const std::string& abspath, apr_pool_t* pool) : wc_(wc), pool_(pool) {
  SvnPool scratch(pool);
  const char* root = nullptr;
  svn_error_t* err = svn_wc__acquire_write_lock(&root, wc, abspath.c_str(), FALSE, scratch, scratch);
  if (err)
    svn_error_clear(err);
  else if (root)
    root_ = root;
}

WcWriteLock::~WcWriteLock() {
  if (root_.empty())
    return;
  SvnPool scratch(pool_);
  svn_error_clear(svn_wc__release_write_lock(wc_, root_.c_str(), scratch));
}

}  // namespace vcs
