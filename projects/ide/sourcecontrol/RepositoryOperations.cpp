// Operations that talk to the repository: check-out, commit, update, directory creation, locks and
// the listing test.
#include <svn_config.h>
#include <svn_dirent_uri.h>
#include <svn_hash.h>
#include <svn_path.h>

#include "CSvnProxy.h"
#include "CallContext.h"
#include "NotifyAdapters.h"
#include "SvnPaths.h"
#include "SvnPool.h"
#include "SvnSession.h"
#include "SvnTargets.h"
#include "Utf16.h"

namespace vcs {

namespace {

svn_opt_revision_t revision(svn_opt_revision_kind kind) {
  svn_opt_revision_t r{};
  r.kind = kind;
  return r;
}

// Subversion takes log messages and lock comments as UTF-8 with bare LF line ends, so "a\r\nb"
// goes in as "a\nb".
std::string logMessage(std::u16string_view text) { return zv::Utf8FromWide(crlfToLf(text)); }

}  // namespace

// Does nothing when start() ended early, since proxy_ is created near its end.
void SvnSession::applyProxy() {
  if (proxy_)
    proxy_->ApplyToServers();
}

// Both conversions run before a CallContext exists, so a refused URL or path costs no call set-up.
// They can use the session pool because each works in a scratch pool below it and returns a
// std::string.
int32_t SvnSession::checkOut(std::u16string_view url, std::u16string_view path, SvnNotifyCallback cb, void* data) {
  applyProxy();
  std::string target = repositoryUrl(url, pool_);
  if (target.empty())
    return kIllegalUrl;
  std::string local = plainPath(path, pool_);
  if (local.empty())
    return kBadPath;
  CallContext call(*this);
  if (!call)
    return call.failure();
  NotifyBaton baton{cb, data};
  call.setNotify(notifyCheckOut, &baton);
  svn_opt_revision_t peg = revision(svn_opt_revision_unspecified), head = revision(svn_opt_revision_head);
  // The two flags fetch externals and let unversioned items already lying in the target folder
  // stay instead of failing the check-out.
  return captureError(svn_client_checkout3(nullptr, target.c_str(), local.c_str(), &peg, &head, svn_depth_infinity,
                                           FALSE, TRUE, call.ctx(), call.pool()));
}

// Sorts the paths into nodes to commit and nodes that merely hold a lock, commits the first group
// and then unlocks the second. With keepLocks the second group is left alone.
int32_t SvnSession::commit(const std::vector<std::u16string>& paths, std::u16string_view message, bool keepLocks,
                           SvnNotifyCallback cb, void* data) {
  applyProxy();
  CallContext call(*this);
  if (!call)
    return call.failure();
  // A locked node without local changes is not committed; its lock goes after the commit.
  std::vector<std::string> targets, toUnlock;
  for (const std::u16string& path : paths) {
    std::string local = localPath(path, call.pool());
    SvnWcStatus status;
    // The empty check comes first so that no query runs on "". A query that fails does not end the
    // commit: the path goes on as an ordinary target, and Subversion judges it.
    bool lockedOnly = !local.empty() && queryNodeStatus(local, status) == 0 && status.hasLock &&
                      status.status == svn_wc_status_normal;
    if (lockedOnly) {
      toUnlock.push_back(local);
      continue;
    }
    std::string plain = plainPath(path, call.pool());
    if (plain.empty())
      return kBadPath;
    targets.push_back(plain);
  }
  std::string prepared = logMessage(message);
  NotifyBaton baton{cb, data};
  call.setNotify(notifyPlain, &baton);
  call.setLogMessage(&prepared);
  // 600 seconds gives a long commit ten minutes. This changes the configuration in memory, not the
  // user's file.
  if (svn_config_t* servers = serversConfig())
    svn_config_set(servers, SVN_CONFIG_SECTION_GLOBAL, SVN_CONFIG_OPTION_HTTP_TIMEOUT, "600");
  if (!targets.empty()) {
    // Depth empty commits the named nodes without descending, so a modified file below a listed
    // folder must be listed itself.
    int32_t code = captureError(svn_client_commit6(targetArray(targets, call.pool()), svn_depth_empty, keepLocks,
                                                   FALSE, TRUE, FALSE, FALSE, nullptr, nullptr, nullptr, nullptr,
                                                   call.ctx(), call.pool()));
    if (code != 0)
      return code;
  }
  // Reached only after a successful commit or with nothing to commit; a failed commit returns
  // above and leaves these locks held.
  if (!keepLocks && !toUnlock.empty())
    unlockTargets(toUnlock, false, notifyPlain, &baton);
  return 0;
}

int32_t SvnSession::update(std::u16string_view path, SvnNotifyCallback cb, void* data) {
  std::string local = plainPath(path, pool_);
  if (local.empty())
    return kBadPath;
  applyProxy();
  CallContext call(*this);
  if (!call)
    return call.failure();
  NotifyBaton baton{cb, data};
  call.setNotify(notifyUpdate, &baton);
  svn_opt_revision_t head = revision(svn_opt_revision_head);
  // The flags after the depth leave the stored depth unchanged, fetch externals, tolerate
  // unversioned obstructions, treat such additions as local modifications and create missing
  // parents.
  int32_t code = captureError(svn_client_update4(nullptr, targetArray({local}, call.pool()), &head,
                                                 svn_depth_infinity, FALSE, FALSE, TRUE, TRUE, TRUE, call.ctx(),
                                                 call.pool()));
  if (code != 0)
    return code;
  // Success with a zero count is reported as kNothingUpdated (-2). The text is set here because
  // captureError has just cleared the last error.
  if (baton.count == 0) {
    setLastError(kNothingUpdated, u"no any file update");
    return kNothingUpdated;
  }
  return 0;
}

// Works on the session's own context instead of a CallContext, so it has to install and remove the
// log message callback itself. Missing parent folders are created too.
int32_t SvnSession::makeDirectory(std::u16string_view url, std::u16string_view message) {
  SvnPool scratch(pool_);
  std::string target = repositoryUrl(url, scratch);
  if (target.empty())
    return kIllegalUrl;
  std::string prepared = logMessage(message);
  ctx_->log_msg_func3 = answerLogMessage;
  ctx_->log_msg_baton3 = &prepared;
  int32_t code = captureError(
      svn_client_mkdir4(targetArray({target}, scratch), TRUE, nullptr, nullptr, nullptr, ctx_, scratch));
  // The baton points at the local string above; left in place, it would dangle in the session's
  // context once this method returns.
  ctx_->log_msg_func3 = nullptr;
  ctx_->log_msg_baton3 = nullptr;
  return code;
}

// One path that does not convert refuses the whole request before anything is locked.
int32_t SvnSession::lock(const std::vector<std::u16string>& paths, std::u16string_view comment, bool steal,
                         SvnLockNotifyCallback cb, void* data) {
  CallContext call(*this);
  if (!call)
    return call.failure();
  std::vector<std::string> targets;
  if (!localPaths(paths, true, call.pool(), targets))
    return kBadPath;
  LockNotifyBaton baton{cb, data};
  call.setNotify(notifyLock, &baton);
  std::string text = logMessage(comment);
  return captureError(svn_client_lock(targetArray(targets, call.pool()), text.c_str(), steal, call.ctx(),
                                      call.pool()));
}

int32_t SvnSession::unlock(const std::vector<std::u16string>& paths, bool breakLock, SvnLockNotifyCallback cb,
                           void* data) {
  std::vector<std::string> targets;
  SvnPool scratch(pool_);
  if (!localPaths(paths, true, scratch, targets))
    return kBadPath;
  LockNotifyBaton baton{cb, data};
  return unlockTargets(targets, breakLock, notifyLock, &baton);
}

// Shared by unlock and commit. The adapter casts an untyped baton, so the two must be passed as a
// pair: notifyLock with a LockNotifyBaton, notifyPlain with a NotifyBaton.
int32_t SvnSession::unlockTargets(const std::vector<std::string>& targets, bool breakLock,
                                  svn_wc_notify_func2_t adapter, void* baton) {
  CallContext call(*this);
  if (!call)
    return call.failure();
  call.setNotify(adapter, baton);
  return captureError(svn_client_unlock(targetArray(targets, call.pool()), breakLock, call.ctx(), call.pool()));
}

namespace {

// The suffix must already be in upper case, because matchSuffix raises only the listed name before
// comparing.
struct SuffixSearch {
  std::u16string suffix;
  bool found = false;
};

// Called by svn_client_list4 for each listed entry. Folders never match, and found is only ever
// set, so later entries cannot undo a match.
svn_error_t* matchSuffix(void* baton, const char* path, const svn_dirent_t* dirent, const svn_lock_t*,
                         const char* absPath, const char*, const char*, apr_pool_t* pool) {
  auto& search = *static_cast<SuffixSearch*>(baton);
  if (dirent->kind == svn_node_dir)
    return SVN_NO_ERROR;
  // The listed target itself comes with an empty path; a file target is known by its own name.
  const char* name = *path ? path : svn_dirent_basename(absPath, pool);
  std::u16string upper = upperCase(displayPath(name, pool));
  // The size check keeps the subtraction from wrapping. For "README.TXT" and ".TXT" the comparison
  // starts at 10 - 4 = 6; an empty suffix matches any file.
  if (upper.size() >= search.suffix.size() &&
      upper.compare(upper.size() - search.suffix.size(), search.suffix.size(), search.suffix) == 0)
    search.found = true;
  return SVN_NO_ERROR;
}

}  // namespace

// Lists the head revision and lets matchSuffix record a hit. Without recursive only the target and
// its direct children are examined; *exists is written on success alone.
int32_t SvnSession::fileSuffixExists(std::u16string_view url, std::u16string_view suffix, bool recursive,
                                     bool* exists) {
  SvnPool scratch(pool_);
  std::string target = repositoryUrl(url, scratch);
  if (target.empty())
    return kIllegalUrl;
  SuffixSearch search{upperCase(suffix)};
  svn_opt_revision_t head = revision(svn_opt_revision_head);
  int32_t code = captureError(svn_client_list4(target.c_str(), &head, &head, nullptr,
                                               recursive ? svn_depth_infinity : svn_depth_immediates,
                                               SVN_DIRENT_KIND, FALSE, FALSE, matchSuffix, &search, ctx_, scratch));
  if (code != 0)
    return code;
  if (exists)
    *exists = search.found;
  return 0;
}

}  // namespace vcs
