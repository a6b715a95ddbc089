#include "SubversionRuntime.h"

#include <apr_general.h>
#include <svn_dso.h>
#include <svn_error.h>
#include <svn_fs.h>
#include <svn_pools.h>
#include <svn_utf.h>

#include <cstdio>

namespace vcs {

namespace {

class Runtime {
public:
  Runtime() {
    if (apr_initialize() != APR_SUCCESS)
      return;
    started_ = true;
    svn_error_set_malfunction_handler(svn_error_raise_on_malfunction);
    if (svn_error_t* err = svn_dso_initialize2()) {
      svn_handle_error2(err, stderr, FALSE, "svn_client: ");
      svn_error_clear(err);
    }
    pool_ = svn_pool_create_ex(nullptr, svn_pool_create_allocator(FALSE));
    // File names are UTF-8 whatever locale the host runs in; the locale itself is the host's.
    svn_utf_initialize2(TRUE, pool_);
    // The filesystem layer keeps its loaded modules in this pool: it must outlive every session,
    // not only the first one.
    if (svn_error_t* err = svn_fs_initialize(pool_)) {
      svn_handle_error2(err, stderr, FALSE, "svn_client: ");
      svn_error_clear(err);
    }
  }
  ~Runtime() {
    if (started_)
      apr_terminate();
  }
  apr_pool_t* pool() const noexcept { return pool_; }

private:
  bool started_ = false;
  apr_pool_t* pool_ = nullptr;
};

}  // namespace

apr_pool_t* subversionRuntime() {
  static Runtime runtime;
  return runtime.pool();
}

}  // namespace vcs
