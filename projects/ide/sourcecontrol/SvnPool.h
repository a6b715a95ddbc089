// A Subversion memory pool that lives for one scope.
#pragma once

#include <svn_pools.h>

namespace vcs {

class SvnPool {
public:
  explicit SvnPool(apr_pool_t* parent) : pool_(svn_pool_create(parent)) {}
  ~SvnPool() { svn_pool_destroy(pool_); }
  SvnPool(const SvnPool&) = delete;
  SvnPool& operator=(const SvnPool&) = delete;
  operator apr_pool_t*() const noexcept { return pool_; }

private:
  apr_pool_t* pool_;
};

}  // namespace vcs
