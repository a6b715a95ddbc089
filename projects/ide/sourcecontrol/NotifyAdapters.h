// Adapters that carry Subversion's progress notifications to the IDE's callbacks.
//
// Each operation sets one of these as the notification callback of its per-call context, with a
// baton that holds the IDE's callback and user data. Check-out, update and the plain adapter pass
// the notified path, node kind and action; the lock adapter also the attached error.
#pragma once

#include <svn_wc.h>

#include "vcsbridge.h"

namespace vcs {

struct NotifyBaton {
  SvnNotifyCallback callback = nullptr;
  void* userData = nullptr;
  unsigned count = 0;          // notifications the update adapter saw
};

struct LockNotifyBaton {
  SvnLockNotifyCallback callback = nullptr;
  void* userData = nullptr;
};

// Action the update adapter adds after a notification that left the node conflicted.
constexpr int32_t kConflictAction = 65535;

void notifyCheckOut(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool);  // also SetLocalProp
void notifyUpdate(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool);
void notifyPlain(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool);     // also Upgrade
void notifyLock(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool);      // baton: LockNotifyBaton

}  // namespace vcs
