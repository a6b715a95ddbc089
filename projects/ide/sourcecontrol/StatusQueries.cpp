// Status of one node, of a whole tree, and whether the repository has moved on.
#include <svn_dirent_uri.h>

#include "CSvnStatusList.h"
#include "FileProbe.h"
#include "SvnPaths.h"
#include "SvnPool.h"
#include "SvnSession.h"
#include "Utf16.h"

namespace vcs {

namespace {

svn_opt_revision_t unspecified() {
  svn_opt_revision_t r{};
  r.kind = svn_opt_revision_unspecified;
  return r;
}

// A conflicted node reads as conflicted whatever else Subversion says of it.
int32_t reportedStatus(const svn_client_status_t* status) {
  return status->conflicted ? svn_wc_status_conflicted : static_cast<int32_t>(status->node_status);
}

svn_error_t* fillRecord(void* baton, const char*, const svn_client_status_t* status, apr_pool_t*) {
  auto& record = *static_cast<SvnWcStatus*>(baton);
  record.path = status->local_abspath ? status->local_abspath : "";
  record.status = reportedStatus(status);
  record.workingCopyLocked = status->wc_is_locked;
  record.revision = static_cast<int32_t>(status->revision);
  record.hasLock = status->lock != nullptr;
  record.lockOwner = status->lock && status->lock->owner ? status->lock->owner : "";
  record.lockComment = status->lock && status->lock->comment ? status->lock->comment : "";
  return SVN_NO_ERROR;
}

struct Walk {
  uint32_t mask;
  CSvnStatusList* list;
};

svn_error_t* appendEntry(void* baton, const char*, const svn_client_status_t* status, apr_pool_t* pool) {
  auto& walk = *static_cast<Walk*>(baton);
  if (!walk.list || !walk.mask)
    return SVN_NO_ERROR;
  int32_t s = reportedStatus(status);
  if (s < 1 || s > 32 || !(walk.mask >> (s - 1) & 1u))
    return SVN_NO_ERROR;
  const svn_lock_t* lock = status->lock;
  walk.list->append({displayPath(status->local_abspath, pool), s, static_cast<int32_t>(status->kind), lock != nullptr,
                     lock && lock->owner ? zv::WideFromUtf8(lock->owner) : u"",
                     lock && lock->comment ? zv::WideFromUtf8(lock->comment) : u""});
  // Subversion does not look into an unversioned folder; the IDE wants its contents too.
  if (s != svn_wc_status_unversioned)
    return SVN_NO_ERROR;
  // A link is listed but never followed: one to "/" or ".." would list the whole disk or loop.
  std::filesystem::path folder(status->local_abspath);
  if (isRealDirectory(folder)) {
    scanFolder(folder, [&](const std::filesystem::path& entry, bool directory) {
      walk.list->append({zv::WideFromUtf8(entry.string()), svn_wc_status_unversioned,
                         directory ? svn_node_dir : svn_node_file, false, u"", u""});
    });
  }
  return SVN_NO_ERROR;
}

// A node is out of date when the repository holds a change for it that the working copy lacks, as
// `svn status -u` marks it; for a folder, when that holds for anything below it. Base revisions
// alone do not tell: a commit leaves a folder at its older revision with nothing to fetch.
svn_error_t* noteRepositoryChange(void* baton, const char*, const svn_client_status_t* status, apr_pool_t*) {
  bool& outOfDate = *static_cast<bool*>(baton);
  outOfDate = outOfDate || status->repos_node_status != svn_wc_status_none ||
              status->repos_text_status != svn_wc_status_none || status->repos_prop_status != svn_wc_status_none;
  return SVN_NO_ERROR;
}

}  // namespace

int32_t SvnSession::queryNodeStatus(const std::string& abspath, SvnWcStatus& record) {
  SvnPool scratch(pool_);
  svn_opt_revision_t rev = unspecified();
  return captureError(svn_client_status6(nullptr, ctx_, abspath.c_str(), &rev, svn_depth_empty, TRUE, FALSE, TRUE,
                                         TRUE, FALSE, TRUE, nullptr, fillRecord, &record, scratch));
}

int32_t SvnSession::queryWcStatus(std::u16string_view path, SvnWcStatus& record) {
  SvnPool scratch(pool_);
  std::string local = localPath(path, scratch);
  if (local.empty())
    return kBadPath;
  // A read takes no working-copy lock: Subversion's status walk needs none, and a lock held by a
  // query that is killed would stay behind and make the user's own commits fail.
  SvnWcStatus fresh;
  int32_t code = queryNodeStatus(local, fresh);
  if (code == kPathNotFound) {
    fresh.status = svn_wc_status_unversioned;
    code = 0;
  }
  if (code != 0)
    return code;
  record.status = fresh.status;
  record.hasLock = fresh.hasLock;
  record.workingCopyLocked = fresh.workingCopyLocked;
  record.lockOwner = fresh.lockOwner;
  record.revision = fresh.revision;
  record.lockComment = fresh.lockComment;
  return 0;
}

int32_t SvnSession::walkStatus(std::u16string_view path, uint32_t mask, CSvnStatusList* list) {
  SvnPool scratch(pool_);
  std::string local = localPath(path, scratch);
  if (local.empty())
    return kBadPath;
  Walk walk{mask, list};
  svn_opt_revision_t rev = unspecified();
  return captureError(svn_client_status6(nullptr, ctx_, local.c_str(), &rev, svn_depth_infinity, TRUE, FALSE, TRUE,
                                         TRUE, FALSE, TRUE, nullptr, appendEntry, &walk, scratch));
}

int32_t SvnSession::isOutOfDate(std::u16string_view path, bool* outOfDate) {
  SvnPool scratch(pool_);
  std::string local = localPath(path, scratch);
  if (local.empty())
    return kBadPath;
  bool changed = false;
  svn_opt_revision_t rev = unspecified();
  int32_t code = captureError(svn_client_status6(nullptr, ctx_, local.c_str(), &rev, svn_depth_infinity, TRUE, TRUE,
                                                 TRUE, FALSE, FALSE, FALSE, nullptr, noteRepositoryChange, &changed,
                                                 scratch));
  if (code != 0)
    return code;
  if (outOfDate)
    *outOfDate = changed;
  return 0;
}

}  // namespace vcs
