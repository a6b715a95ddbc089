// The working-copy write lock a status query holds against other Subversion clients.
//
// Subversion offers these two calls only in its private working-copy interface, stable since 1.7:
// they are declared here, not in a public header.
#pragma once

#include <svn_wc.h>

#include <string>

extern "C" {
svn_error_t* svn_wc__acquire_write_lock(const char** lock_root_abspath, svn_wc_context_t* wc_ctx,
                                        const char* local_abspath, svn_boolean_t lock_anchor,
                                        apr_pool_t* result_pool, apr_pool_t* scratch_pool);
svn_error_t* svn_wc__release_write_lock(svn_wc_context_t* wc_ctx, const char* local_abspath,
                                        apr_pool_t* scratch_pool);
}

namespace vcs {

// Takes the lock when it can (a query goes on without it) and releases it on every path out.
class WcWriteLock {
public:
  WcWriteLock(svn_wc_context_t* wc, const std::string& abspath, apr_pool_t* pool);
  ~WcWriteLock();
  WcWriteLock(const WcWriteLock&) = delete;
  WcWriteLock& operator=(const WcWriteLock&) = delete;

private:
  svn_wc_context_t* wc_;
  apr_pool_t* pool_;
  std::string root_;
};

}  // namespace vcs
