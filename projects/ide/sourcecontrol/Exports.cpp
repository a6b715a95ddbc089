// The 35 exported functions: argument rules of the boundary, then the session does the work.
// Nothing thrown may leave an export.
#include <new>
#include <vector>

#include "CSvnProxy.h"
#include "CSvnStatusList.h"
#include "FileProbe.h"
#include "SvnSession.h"
#include "Utf16.h"
#include "vcsbridge.h"

using vcs::SvnSession;
using vcs::textArg;

namespace {

// Turns the opaque handle back into a session. A null handle and a session that reports itself
// unusable both come back as nullptr, so callers need one test. The cast is unchecked: the handle
// must come from Init and not yet have gone to UnInit.
SvnSession* usable(SvnSessionHandle handle) {
  auto* session = static_cast<SvnSession*>(handle);
  return session && session->usable() ? session : nullptr;
}

// A path list copied from the IDE's array; null entries count as "".
std::vector<std::u16string> pathList(const char16_t* const* paths, uint32_t count) {
  std::vector<std::u16string> list;
  // With a count of 0 the array is never read. For a larger count the caller must have ruled out a
  // null array first, since paths[i] is read without a test.
  list.reserve(count);
  for (uint32_t i = 0; i < count; ++i)
    list.emplace_back(textArg(paths[i]));
  return list;
}

// Runs work on the session and returns its code. An unusable session and an exception both give
// kUnusable, so the caller cannot tell them apart by the code alone.
template <typename Work>
int32_t guarded(SvnSessionHandle handle, Work work) {
  SvnSession* session = usable(handle);
  if (!session)
    return vcs::kUnusable;
  try {
    return work(*session);
  } catch (...) {
    return vcs::kUnusable;
  }
}

// The same boundary for yes/no exports: false stands for a plain no, an unusable session and an
// exception alike.
template <typename Work>
bool guardedBool(SvnSessionHandle handle, Work work) {
  SvnSession* session = usable(handle);
  if (!session)
    return false;
  try {
    return work(*session);
  } catch (...) {
    return false;
  }
}

// Which statuses allow which command: bit (status - 1).
constexpr uint32_t kDiffStatuses = 0x3bc8;    // added, replaced, modified, merged, conflicted, obstructed, external, incomplete
// Bit 2 is status 3 (normal) and bits 4 to 13 are statuses 5 to 14. Bit 3 stays clear, so an added
// node, status 4, offers no log.
constexpr uint32_t kLogStatuses = 0x3ff4;     // normal and everything from missing on
// Bits 3 to 13, so statuses 4 to 14; a normal node (3) has nothing to revert.
constexpr uint32_t kRevertStatuses = 0x3ff8;  // everything from added on

// The range test comes first because a shift by a negative amount or by 32 and more is undefined.
// Example: status 8 shifts 0x3bc8 right by 7 to 0x77, whose low bit is 1, so a modified file can
// be diffed; status 3 gives 0xef2, low bit 0, so a normal one cannot.
bool statusIn(uint32_t mask, int32_t status) { return status >= 1 && status <= 32 && (mask >> (status - 1) & 1u); }

// A null path or a failed status query counts as no; the error code is dropped here, unlike in
// nodeField.
bool queryStatus(SvnSession& s, const char16_t* path, uint32_t mask) {
  if (!path)
    return false;
  vcs::SvnWcStatus record;
  return s.queryWcStatus(path, record) == 0 && statusIn(mask, record.status);
}

// One number of a node's status record, written only on success.
int32_t nodeField(SvnSessionHandle session, const char16_t* path, int32_t vcs::SvnWcStatus::*field, int32_t* out) {
  // The field arrives as a pointer to member, so status and revision share one query. A null out
  // is allowed: the caller then gets just the code.
  return guarded(session, [&](SvnSession& s) {
    vcs::SvnWcStatus record;
    int32_t code = s.queryWcStatus(textArg(path), record);
    if (code == 0 && out)
      *out = record.*field;
    return code;
  });
}

}  // namespace

extern "C" {

SvnSessionHandle Init() {
  auto* session = new (std::nothrow) SvnSession;
  if (!session)
    return nullptr;
  try {
    // A throw from start() does not discard the session. It is still returned, so that
    // GetLastErrorStr can be asked about it, while the guarded exports test usable() on each call.
    session->start();
  } catch (...) {
  }
  return session;
}

void UnInit(SvnSessionHandle session) { delete static_cast<SvnSession*>(session); }

// Goes round usable() on purpose of access: the error text can be read even from a session the
// other exports refuse. With a null handle, buffer and length stay untouched.
void GetLastErrorStr(SvnSessionHandle handle, char16_t* buffer, int32_t* length) {
  if (auto* session = static_cast<SvnSession*>(handle))
    vcs::putText(session->lastErrorText(), buffer, length);
}

// The caller owns the proxy and releases it through DestroyProxyObject. It is built on the
// session's own pool and servers configuration; nullptr means an unusable session or no memory.
IProxy* CreateProxyObject(SvnSessionHandle handle) {
  SvnSession* session = usable(handle);
  if (!session)
    return nullptr;
  return new (std::nothrow) vcs::CSvnProxy(session->pool(), session->serversConfig());
}

// Null is accepted, as deleting null does nothing. The alias below finds this function by its
// symbol name, which works because extern "C" leaves the name unmangled; renaming one means
// changing the string too.
void DestroyProxyObject(void* object) {
  // One function for both kinds of object: each is deleted through its own virtual destructor.
  delete static_cast<BridgeObject*>(object);
}

// The IDE knows the same function under this name too.
void DestoryStatusListObject(void* object) __attribute__((alias("DestroyProxyObject")));

// Needs no session, so a list can be made before or without one. It is nullptr when memory runs
// out.
ISvnStatusList* CreateStatusListObject() { return new (std::nothrow) vcs::CSvnStatusList; }

int32_t WalkStatus(SvnSessionHandle session, const char16_t* path, uint32_t mask, ISvnStatusList* list) {
  return guarded(session, [&](SvnSession& s) {
    // A list that is null or of another class turns into a null pointer in the cast, and that is
    // what walkStatus receives.
    return s.walkStatus(textArg(path), mask, dynamic_cast<vcs::CSvnStatusList*>(list));
  });
}

// The number stored is the one the status masks are indexed by: 3 for normal, 4 for added. It can
// be handed to IsStatusCanRevert as it is.
int32_t GetWcStatus(SvnSessionHandle session, const char16_t* path, int32_t* status) {
  return nodeField(session, path, &vcs::SvnWcStatus::status, status);
}

int32_t GetBaseRevision(SvnSessionHandle session, const char16_t* path, int32_t* revision) {
  return nodeField(session, path, &vcs::SvnWcStatus::revision, revision);
}

int32_t GetLockInfo(SvnSessionHandle session, const char16_t* path, bool* canLock, bool* isLocked, char16_t* owner,
                    int32_t* ownerLength, char16_t* comment, int32_t* commentLength) {
  return guarded(session, [&](SvnSession& s) {
    vcs::SvnWcStatus record;
    // When the query fails, the function returns before any output is written.
    int32_t code = s.queryWcStatus(textArg(path), record);
    if (code != 0)
      return code;
    // Bits are status minus 1, as in the masks above: 2, 7, 8 and 12 stand for statuses 3, 8, 9
    // and 13.
    constexpr uint32_t kLockable = 1u << 2 | 1u << 7 | 1u << 8 | 1u << 12;  // normal, modified, merged, external
    if (isLocked)
      *isLocked = record.hasLock;
    // A node that already holds a lock cannot be locked again: status 8 without a lock gives true,
    // with one false.
    if (canLock)
      *canLock = statusIn(kLockable, record.status) && !record.hasLock;
    // Owner and comment are written whether or not a lock is held, converted from the record's
    // UTF-8.
    vcs::putText(zv::WideFromUtf8(record.lockOwner), owner, ownerLength);
    vcs::putText(zv::WideFromUtf8(record.lockComment), comment, commentLength);
    return 0;
  });
}

int32_t GetBaseFilePath(SvnSessionHandle session, const char16_t* path, bool makeCopy, char16_t* buffer,
                        int32_t* length) {
  return guarded(session, [&](SvnSession& s) {
    std::u16string result;
    // The third argument tells the session that the caller gave no buffer for the path.
    int32_t code = s.baseFilePath(textArg(path), makeCopy, !buffer, result);
    if (code == 0)
      vcs::putText(result, buffer, length);
    return code;
  });
}

int32_t IsOutOfDate(SvnSessionHandle session, const char16_t* path, bool* outOfDate) {
  return guarded(session, [&](SvnSession& s) { return s.isOutOfDate(textArg(path), outOfDate); });
}

bool IsCanShowDiff(SvnSessionHandle session, const char16_t* path) {
  return guardedBool(session, [&](SvnSession& s) {
    vcs::FileProbe probe = path ? vcs::probeFile(zv::Utf8FromWide(path)) : vcs::FileProbe{};
    // The cheap disk test runs first, so folders, absent files and a null path never cause a
    // status query. A deleted file that is gone from disk ends here too.
    return probe.exists && !probe.directory && queryStatus(s, path, kDiffStatuses);
  });
}

bool IsCanShowLog(SvnSessionHandle session, const char16_t* path) {
  // No disk test here: folders and files missing from disk can still have a log.
  return guardedBool(session, [&](SvnSession& s) { return queryStatus(s, path, kLogStatuses); });
}

// The handle is ignored and nothing is queried; the answer depends on the number alone, even with
// a null handle.
bool IsStatusCanRevert(SvnSessionHandle, int32_t status) { return statusIn(kRevertStatuses, status); }

int32_t CheckOut(SvnSessionHandle session, const char16_t* url, const char16_t* path, SvnNotifyCallback callback,
                 void* userData) {
  return guarded(session, [&](SvnSession& s) {
    // Null is refused here rather than turned into empty text. The URL is tested first, so two
    // nulls give kIllegalUrl. The int32_t wrapping keeps the lambda's returns of one type, which
    // its deduced return type requires.
    if (!url)
      return int32_t{vcs::kIllegalUrl};
    if (!path)
      return int32_t{vcs::kBadPath};
    return s.checkOut(url, path, callback, userData);
  });
}

int32_t Add(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, SvnNotifyCallback callback,
            void* userData) {
  return guarded(session, [&](SvnSession& s) {
    // A null array is an error even with a count of 0; an empty but non-null one goes on to the
    // session.
    if (!paths)
      return int32_t{vcs::kBadPath};
    return s.add(pathList(paths, count), callback, userData);
  });
}

int32_t Commit(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, const char16_t* message,
               bool keepLocks, SvnNotifyCallback callback, void* userData) {
  return guarded(session, [&](SvnSession& s) {
    if (!paths)
      return int32_t{vcs::kBadPath};
    // A null message is committed as empty text.
    return s.commit(pathList(paths, count), textArg(message), keepLocks, callback, userData);
  });
}

int32_t Update(SvnSessionHandle session, const char16_t* path, SvnNotifyCallback callback, void* userData) {
  return guarded(session, [&](SvnSession& s) { return s.update(textArg(path), callback, userData); });
}

int32_t Delete(SvnSessionHandle session, const char16_t* path, SvnNotifyCallback callback, void* userData) {
  return guarded(session, [&](SvnSession& s) { return s.remove(textArg(path), callback, userData); });
}

int32_t Revert(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, SvnNotifyCallback callback,
               void* userData) {
  return guarded(session, [&](SvnSession& s) {
    // Nothing to revert is success, so a null array gives 0 here where Add and Commit give
    // kBadPath.
    if (!paths || count == 0)
      return 0;
    return s.revert(pathList(paths, count), callback, userData);
  });
}

int32_t Resolve(SvnSessionHandle session, const char16_t* path, SvnNotifyCallback callback, void* userData) {
  // A null path is success with nothing done; Update and Delete pass it on as empty text instead.
  return guarded(session, [&](SvnSession& s) { return path ? s.resolve(path, callback, userData) : 0; });
}

int32_t MkDir(SvnSessionHandle session, const char16_t* url, const char16_t* message) {
  return guarded(session, [&](SvnSession& s) { return s.makeDirectory(textArg(url), textArg(message)); });
}

int32_t Lock(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, const char16_t* comment,
             bool steal, SvnLockNotifyCallback callback, void* userData) {
  return guarded(session, [&](SvnSession& s) {
    // The count is tested before the array, so null with a count of 0 succeeds, while null with a
    // count of 2 gives kBadPath.
    if (count == 0)
      return 0;
    if (!paths)
      return int32_t{vcs::kBadPath};
    return s.lock(pathList(paths, count), textArg(comment), steal, callback, userData);
  });
}

int32_t UnLock(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, bool breakLock,
               SvnLockNotifyCallback callback, void* userData) {
  return guarded(session, [&](SvnSession& s) {
    // Same order as in Lock: an empty request succeeds whatever the array is.
    if (count == 0)
      return 0;
    if (!paths)
      return int32_t{vcs::kBadPath};
    return s.unlock(pathList(paths, count), breakLock, callback, userData);
  });
}

int32_t Clear(SvnSessionHandle session, const char16_t* path, bool breakLocks, bool fixTimestamps,
              bool clearDavCache, bool vacuumPristines, bool includeExternals) {
  return guarded(session, [&](SvnSession& s) {
    // Five bools in a row: the order must match cleanup()'s parameters, as the compiler would
    // accept a swap silently.
    return s.cleanup(textArg(path), breakLocks, fixTimestamps, clearDavCache, vacuumPristines, includeExternals);
  });
}

int32_t Upgrade(SvnSessionHandle session, const char16_t* path, SvnNotifyCallback callback, void* userData) {
  return guarded(session, [&](SvnSession& s) { return s.upgrade(textArg(path), callback, userData); });
}

int32_t IsNeedUpgrade(SvnSessionHandle session, const char16_t* path, bool* needsUpgrade) {
  return guarded(session, [&](SvnSession& s) { return s.needsUpgrade(textArg(path), needsUpgrade); });
}

int32_t SetLocalProp(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, const char16_t* name,
                     const char16_t* value, bool skipChecks, bool filesOnly, SvnNotifyCallback callback,
                     void* userData) {
  return guarded(session, [&](SvnSession& s) {
    // As in Add, a null array is refused whatever the count.
    if (!paths)
      return int32_t{vcs::kBadPath};
    return s.setLocalProperty(pathList(paths, count), textArg(name), textArg(value), skipChecks, filesOnly, callback,
                              userData);
  });
}

// The return value is the error code; the answer itself goes through exists.
int32_t IsFileSuffixExistByUrl(SvnSessionHandle session, const char16_t* url, const char16_t* suffix, bool recursive,
                               bool* exists) {
  return guarded(session,
                 [&](SvnSession& s) { return s.fileSuffixExists(textArg(url), textArg(suffix), recursive, exists); });
}

int32_t List(SvnSessionHandle session, const char16_t* url, const char16_t* user, const char16_t* password) {
  // There is no output parameter for entries: the caller learns the result code alone.
  return guarded(session, [&](SvnSession& s) { return s.list(textArg(url), textArg(user), textArg(password)); });
}

int32_t SetServerInfo(SvnSessionHandle session, const char16_t* path, const char16_t* url, const char16_t* user,
                      const char16_t* password) {
  return guarded(session, [&](SvnSession& s) {
    return s.setServerInfo(textArg(path), textArg(url), textArg(user), textArg(password));
  });
}

int32_t GetServerInfo(SvnSessionHandle session, const char16_t* path, char16_t* url, int32_t* urlLength,
                      char16_t* user, int32_t* userLength, char16_t* password, int32_t* passwordLength) {
  return guarded(session, [&](SvnSession& s) {
    // Results are gathered in local strings first, so the caller's buffers are filled only after
    // both lookups succeed.
    std::u16string repository, name, secret;
    if (textArg(path).empty()) {  // no working copy named: nothing to tell
      vcs::putText(u"", url, urlLength);
      vcs::putText(u"", user, userLength);
      vcs::putText(u"", password, passwordLength);
      return 0;
    }
    int32_t code = s.repositoryUrlOf(textArg(path), repository);
    if (code != 0)
      return code;
    // The credentials are read after the URL, so a path without a repository reports the URL
    // lookup's code.
    if ((code = s.readCredentials(textArg(path), name, secret)) != 0)
      return code;
    vcs::putText(repository, url, urlLength);
    vcs::putText(name, user, userLength);
    vcs::putText(secret, password, passwordLength);
    return 0;
  });
}

bool ReadAuthData(SvnSessionHandle session, const char16_t* path, char16_t* user, int32_t* userLength,
                  char16_t* password, int32_t* passwordLength) {
  return guardedBool(session, [&](SvnSession& s) {
    std::u16string name, secret;
    // Any failure code becomes false, with the buffers untouched. Unlike GetServerInfo, an empty
    // path is not answered early but goes to readCredentials.
    if (s.readCredentials(textArg(path), name, secret) != 0)
      return false;
    vcs::putText(name, user, userLength);
    vcs::putText(secret, password, passwordLength);
    return true;
  });
}

}  // extern "C"
