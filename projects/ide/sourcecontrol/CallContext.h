// The per-call pool and client context of one operation.
//
// The context is a copy of the session's public context (same configuration, authentication and
// working-copy context) so that an operation can set its own notification and log-message
// callbacks without touching the session. The pool, and the copy with it, go when the call ends.
#pragma once

#include <svn_client.h>

#include "SvnSession.h"

namespace vcs {

class CallContext {
public:
  explicit CallContext(SvnSession& session);
  ~CallContext();
  CallContext(const CallContext&) = delete;
  CallContext& operator=(const CallContext&) = delete;

  // Without a context the copy failed; the session's last error says why.
  explicit operator bool() const noexcept { return ctx_ != nullptr; }
  int32_t failure() const noexcept { return failure_; }
  apr_pool_t* pool() const noexcept { return pool_; }
  svn_client_ctx_t* ctx() const noexcept { return ctx_; }

  void setNotify(svn_wc_notify_func2_t func, void* baton) noexcept;
  // The log message of a commit, already in UTF-8 with LF line ends.
  void setLogMessage(const std::string* message) noexcept;

private:
  apr_pool_t* pool_;
  svn_client_ctx_t* ctx_ = nullptr;
  int32_t failure_ = 0;
};

// Subversion's commit-log callback over a prepared message (baton: const std::string*).
svn_error_t* answerLogMessage(const char** logMessage, const char** tmpFile, const apr_array_header_t* items,
                              void* baton, apr_pool_t* pool);

}  // namespace vcs
