// Operations that change only the working copy: add, delete, revert, resolve, clean-up, upgrade and
// local properties.
#include <svn_props.h>
#include <svn_string.h>

#include "CallContext.h"
#include "NotifyAdapters.h"
#include "SvnPaths.h"
#include "SvnPool.h"
#include "SvnSession.h"
#include "SvnTargets.h"
#include "Utf16.h"

namespace vcs {

namespace {

// One operation on one local path, its progress through the given adapter.
template <typename Call>
int32_t onLocalPath(SvnSession& session, std::u16string_view path, int32_t refusal, svn_wc_notify_func2_t adapter,
                    SvnNotifyCallback cb, void* data, Call call) {
  // The context comes first because its pool holds the path conversion and the call's own
  // allocations.
  CallContext context(session);
  if (!context)
    return context.failure();
  std::string local = localPath(path, context.pool());
  // An empty result means the path was refused; the caller chooses which code reports that.
  if (local.empty())
    return refusal;
  NotifyBaton baton{cb, data};
  // The baton lives on this stack frame, so the call must finish its notifications before this
  // function returns.
  context.setNotify(adapter, &baton);
  return session.captureError(call(local.c_str(), context.ctx(), context.pool()));
}

}  // namespace

// Adds the paths one at a time, in the order given. When one fails, the loop stops and the earlier
// ones stay added.
int32_t SvnSession::add(const std::vector<std::u16string>& paths, SvnNotifyCallback cb, void* data) {
  if (paths.empty())
    return 0;
  CallContext call(*this);
  if (!call)
    return call.failure();
  NotifyBaton baton{cb, data};
  call.setNotify(notifyPlain, &baton);
  for (const std::u16string& path : paths) {
    std::string local = plainPath(path, call.pool());
    if (local.empty())
      return kBadPath;
    // Depth empty adds the item alone, without a folder's children. Missing parents are not added
    // either (the last FALSE), so a new folder must come before its contents in the list.
    svn_error_t* err = svn_client_add5(local.c_str(), svn_depth_empty, TRUE, FALSE, FALSE, FALSE, call.ctx(),
                                       call.pool());
    // A path already under version control is no reason to stop adding the others.
    if (err && err->apr_err == SVN_ERR_ENTRY_EXISTS) {
      // A Subversion error belongs to its receiver: one that is not passed on must be cleared.
      svn_error_clear(err);
      continue;
    }
    if (err)
      return captureError(err);
  }
  return 0;
}

// Schedules the deletion and removes the item from disk. The TRUE forces it even with local
// changes or unversioned content, and the FALSE after it means that no local copy is kept.
int32_t SvnSession::remove(std::u16string_view path, SvnNotifyCallback cb, void* data) {
  return onLocalPath(*this, path, kIllegalTarget, notifyPlain, cb, data,
                     [](const char* local, svn_client_ctx_t* ctx, apr_pool_t* pool) {
                       return svn_client_delete4(targetArray({local}, pool), TRUE, FALSE, nullptr, nullptr, nullptr,
                                                 ctx, pool);
                     });
}

int32_t SvnSession::revert(const std::vector<std::u16string>& paths, SvnNotifyCallback cb, void* data) {
  if (paths.empty())
    return 0;
  CallContext call(*this);
  if (!call)
    return call.failure();
  std::vector<std::string> targets;
  // All paths are converted before anything is reverted, so a bad path leaves the working copy
  // untouched.
  if (!localPaths(paths, true, call.pool(), targets))
    return kBadPath;
  NotifyBaton baton{cb, data};
  call.setNotify(notifyPlain, &baton);
  // Depth empty reverts just the named items, not what lies below them. The last TRUE keeps files
  // on disk whose addition is undone; they become unversioned.
  return captureError(svn_client_revert4(targetArray(targets, call.pool()), svn_depth_empty, nullptr, FALSE, FALSE,
                                         TRUE, call.ctx(), call.pool()));
}

int32_t SvnSession::resolve(std::u16string_view path, SvnNotifyCallback cb, void* data) {
  return onLocalPath(*this, path, kBadPath, notifyPlain, cb, data,
                     [](const char* local, svn_client_ctx_t* ctx, apr_pool_t* pool) {
                       // The merged choice accepts the working file as it stands and only clears
                       // the conflict, so the content must already be settled.
                       return svn_client_resolve(local, svn_depth_empty, svn_wc_conflict_choose_merged, ctx, pool);
                     });
}

int32_t SvnSession::cleanup(std::u16string_view path, bool breakLocks, bool fixTimestamps, bool clearDavCache,
                            bool vacuumPristines, bool includeExternals) {
  // No progress is reported here, so this works on the session's ctx_ with a scratch pool and
  // installs no notify adapter.
  SvnPool scratch(pool_);
  std::string local = localPath(path, scratch);
  if (local.empty())
    return kBadPath;
  return captureError(svn_client_cleanup2(local.c_str(), breakLocks, fixTimestamps, clearDavCache, vacuumPristines,
                                          includeExternals, ctx_, scratch));
}

int32_t SvnSession::upgrade(std::u16string_view path, SvnNotifyCallback cb, void* data) {
  // svn_client_upgrade already takes path, context and pool in the order the template passes them,
  // so it needs no lambda.
  return onLocalPath(*this, path, kBadPath, notifyPlain, cb, data, svn_client_upgrade);
}

// Probes the working copy by reading a node's kind. The kind itself is not used; what matters is
// whether the read fails because the format is too old.
int32_t SvnSession::needsUpgrade(std::u16string_view path, bool* flag) {
  SvnPool scratch(pool_);
  std::string local = localPath(path, scratch);
  if (local.empty())
    return kBadPath;
  svn_node_kind_t kind = svn_node_none;
  int32_t code = captureError(svn_wc_read_kind2(&kind, ctx_->wc_ctx, local.c_str(), TRUE, FALSE, scratch));
  // The flag is written for other failures as well, as false, so a caller has to look at the
  // return code first.
  if (flag)
    *flag = code == kUpgradeRequired;
  // Needing an upgrade is an answer, not an error, and returns 0; other codes pass through.
  return code == kUpgradeRequired ? 0 : code;
}

int32_t SvnSession::setLocalProperty(const std::vector<std::u16string>& paths, std::u16string_view name,
                                     std::u16string_view value, bool skipChecks, bool filesOnly,
                                     SvnNotifyCallback cb, void* data) {
  CallContext call(*this);
  if (!call)
    return call.failure();
  std::vector<std::string> targets;
  if (!localPaths(paths, false, call.pool(), targets))
    return kBadPath;
  std::string utf8Name = zv::Utf8FromWide(name), utf8Value = zv::Utf8FromWide(value);
  // A null value makes Subversion delete the property, so an empty text removes it instead of
  // storing an empty one.
  const svn_string_t* propValue = value.empty() ? nullptr : svn_string_create(utf8Value.c_str(), call.pool());
  NotifyBaton baton{cb, data};
  call.setNotify(notifyCheckOut, &baton);
  // With filesOnly the change reaches the targets and the files directly inside them; otherwise it
  // covers the whole tree below each target.
  return captureError(svn_client_propset_local(utf8Name.c_str(), propValue, targetArray(targets, call.pool()),
                                               filesOnly ? svn_depth_files : svn_depth_infinity, skipChecks,
                                               nullptr, call.ctx(), call.pool()));
}

}  // namespace vcs
