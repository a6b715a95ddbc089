/*
 * Builds the per-call context in a subpool of the session's pool and installs the callbacks an
 * operation needs.
 */
#include "CallContext.h"

#include <svn_pools.h>

namespace vcs {

CallContext::CallContext(SvnSession& session) : pool_(svn_pool_create(session.pool())) {
  svn_client_ctx_t* copy = nullptr;
  // Subversion must allocate the context itself; the assignment below then overwrites its public
  // fields with the session's.
  svn_error_t* err = svn_client_create_context2(&copy, session.context()->config, pool_);
  if (err) {
    failure_ = session.captureError(err);
    return;
  }
  *copy = *session.context();
  // Set last, so a failed creation leaves the context null.
  ctx_ = copy;
}

CallContext::~CallContext() { svn_pool_destroy(pool_); }

void CallContext::setNotify(svn_wc_notify_func2_t func, void* baton) noexcept {
  ctx_->notify_func2 = func;
  ctx_->notify_baton2 = baton;
}

void CallContext::setLogMessage(const std::string* message) noexcept {
  ctx_->log_msg_func3 = answerLogMessage;
  // Keeps the pointer, so the string must outlive the operation.
  ctx_->log_msg_baton3 = const_cast<std::string*>(message);
}

svn_error_t* answerLogMessage(const char** logMessage, const char** tmpFile, const apr_array_header_t*, void* baton,
                              apr_pool_t* pool) {
  *logMessage = apr_pstrdup(pool, static_cast<const std::string*>(baton)->c_str());
  *tmpFile = nullptr;
  return SVN_NO_ERROR;
}

}  // namespace vcs
