/*
 * Turns Subversion notifications into calls of the IDE's callbacks. Each adapter casts its baton,
 * converts the path to UTF-16 and hands on node kind and action as 32-bit numbers; the first three
 * share pass for this. The strings are locals, so the pointers the callback receives are valid
 * only during the call.
 */
#include "NotifyAdapters.h"

#include <svn_error.h>

#include <array>
#include <string>

#include "SvnPaths.h"
#include "Utf16.h"

namespace vcs {

namespace {

// The check-out and update adapters drop these start and completion notices; the plain and lock
// adapters let them through.
bool isProgressFrame(const svn_wc_notify_t* notify) {
  return notify->action == svn_wc_notify_update_started || notify->action == svn_wc_notify_update_completed;
}

void pass(NotifyBaton& b, const svn_wc_notify_t* notify, int32_t action, apr_pool_t* pool) {
  if (!b.callback)
    return;
  std::u16string path = displayPath(notify->path, pool);
  b.callback(path.c_str(), static_cast<int32_t>(notify->kind), action, b.userData);
}

}  // namespace

// Stops the build if the Subversion headers number these actions differently, since the raw values
// are handed to the IDE.
static_assert(svn_wc_notify_update_completed == 11 && svn_wc_notify_update_started == 41,
              "the IDE knows these actions by number");

void notifyCheckOut(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool) {
  if (!baton || !notify || isProgressFrame(notify))
    return;
  auto& b = *static_cast<NotifyBaton*>(baton);
  pass(b, notify, static_cast<int32_t>(notify->action), pool);
}

void notifyUpdate(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool) {
  if (!baton || !notify || isProgressFrame(notify))
    return;
  auto& b = *static_cast<NotifyBaton*>(baton);
  // Counted even when no callback is set. A conflict adds a second callback but no second count:
  // one conflicted file raises count by 1 and is reported with its own action, then with 65535.
  ++b.count;
  pass(b, notify, static_cast<int32_t>(notify->action), pool);
  if (notify->content_state == svn_wc_notify_state_conflicted || notify->prop_state == svn_wc_notify_state_conflicted)
    pass(b, notify, kConflictAction, pool);
}

void notifyPlain(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool) {
  if (!baton || !notify)
    return;
  auto& b = *static_cast<NotifyBaton*>(baton);
  pass(b, notify, static_cast<int32_t>(notify->action), pool);
}

void notifyLock(void* baton, const svn_wc_notify_t* notify, apr_pool_t* pool) {
  if (!baton || !notify)
    return;
  auto& b = *static_cast<LockNotifyBaton*>(baton);
  if (!b.callback)
    return;
  std::u16string path = displayPath(notify->path, pool);
  std::u16string message;
  int32_t code = 0;
  // Without an attached error the callback gets code 0 and an empty message.
  if (notify->err) {
    // svn_err_best_message may return a pointer into this buffer, so the text is converted while
    // the buffer is still alive.
    std::array<char, 1024> text{};
    code = static_cast<int32_t>(notify->err->apr_err);
    message = zv::WideFromUtf8(svn_err_best_message(notify->err, text.data(), text.size()));
  }
  b.callback(path.c_str(), static_cast<int32_t>(notify->kind), static_cast<int32_t>(notify->action), code,
             message.c_str(), b.userData);
}

}  // namespace vcs
