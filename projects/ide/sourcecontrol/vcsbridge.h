// The connector's exported functions, as the IDE's source-control layer calls them.
//
// A session comes from Init and goes back with UnInit. Every export that takes a session answers -1
// (false for a Boolean) for a null or unusable session. A text out-parameter is a buffer plus a
// length pointer, either of which may be null: the caller asks for the length with a null buffer
// first, then passes a buffer of at least length + 1 characters.
#pragma once

#include <cstdint>

#include "IProxy.h"
#include "ISvnStatusList.h"

extern "C" {

#pragma GCC visibility push(default)

// Declares the C interface through which the IDE drives Subversion: status queries, working-copy
// actions, locks, stored credentials and helper objects. A caller opens a session, passes it to
// the calls that follow, and closes it at the end. Calls with an int32_t result answer 0 for
// success, and the reason for a failure is then fetched as text from the same session. Callers
// that load the library look the functions up by their unmangled names, so a changed name or
// parameter list is not caught by their compiler.
typedef void* SvnSessionHandle;
// Reports one path during an action. The demonstration passes a callback with a null userData, and
// the callback turns the path into its own string before it returns.
typedef void (*SvnNotifyCallback)(const char16_t* path, int32_t nodeKind, int32_t action, void* userData);
// Unlike the plain callback it carries an error code and text for the path.
typedef void (*SvnLockNotifyCallback)(const char16_t* path, int32_t nodeKind, int32_t action, int32_t errorCode,
                                      const char16_t* errorMessage, void* userData);

SvnSessionHandle Init();
void UnInit(SvnSessionHandle session);
// Follows the two-call pattern for texts. Ask right after the failing call, with the same session.
void GetLastErrorStr(SvnSessionHandle session, char16_t* buffer, int32_t* length);

int32_t List(SvnSessionHandle session, const char16_t* url, const char16_t* user, const char16_t* password);
int32_t SetServerInfo(SvnSessionHandle session, const char16_t* path, const char16_t* url, const char16_t* user,
                      const char16_t* password);
// Each of the three texts has its own buffer and length, so one call with null buffers can size
// them all.
int32_t GetServerInfo(SvnSessionHandle session, const char16_t* path, char16_t* url, int32_t* urlLength,
                      char16_t* user, int32_t* userLength, char16_t* password, int32_t* passwordLength);
// The answer is a Boolean, so an unusable session gives false here and not -1.
bool ReadAuthData(SvnSessionHandle session, const char16_t* path, char16_t* user, int32_t* userLength,
                  char16_t* password, int32_t* passwordLength);

// The object goes back through DestroyProxyObject, not through delete in the caller, whose runtime
// may differ.
IProxy* CreateProxyObject(SvnSessionHandle session);
void DestroyProxyObject(void* object);
ISvnStatusList* CreateStatusListObject();
void DestoryStatusListObject(void* object);

// The list is the caller's, made with CreateStatusListObject and given back through its
// counterpart.
int32_t WalkStatus(SvnSessionHandle session, const char16_t* path, uint32_t statusMask, ISvnStatusList* list);
// The number follows Subversion's status kinds, for example 3 for normal and 8 for modified. It is
// separate from the returned code, which tells whether the query worked.
int32_t GetWcStatus(SvnSessionHandle session, const char16_t* path, int32_t* status);
int32_t GetBaseRevision(SvnSessionHandle session, const char16_t* path, int32_t* revision);
int32_t GetLockInfo(SvnSessionHandle session, const char16_t* path, bool* canLock, bool* isLocked, char16_t* owner,
                    int32_t* ownerLength, char16_t* comment, int32_t* commentLength);
// The length excludes the terminator: for 40 the buffer needs 41 characters. Pass the same
// makeCopy in the sizing call and in the fetching call.
int32_t GetBaseFilePath(SvnSessionHandle session, const char16_t* path, bool makeCopy, char16_t* buffer,
                        int32_t* length);
int32_t IsOutOfDate(SvnSessionHandle session, const char16_t* path, bool* outOfDate);
// False may also mean an unusable session, not just that there is nothing to compare.
bool IsCanShowDiff(SvnSessionHandle session, const char16_t* path);
bool IsCanShowLog(SvnSessionHandle session, const char16_t* path);
// Takes a status number as GetWcStatus stores it, not a path.
bool IsStatusCanRevert(SvnSessionHandle unused, int32_t status);

int32_t CheckOut(SvnSessionHandle session, const char16_t* url, const char16_t* path, SvnNotifyCallback callback,
                 void* userData);
// The array has count entries and needs no null entry at its end.
int32_t Add(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, SvnNotifyCallback callback,
            void* userData);
int32_t Commit(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, const char16_t* message,
               bool keepLocks, SvnNotifyCallback callback, void* userData);
int32_t Update(SvnSessionHandle session, const char16_t* path, SvnNotifyCallback callback, void* userData);
int32_t Delete(SvnSessionHandle session, const char16_t* path, SvnNotifyCallback callback, void* userData);
int32_t Revert(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, SvnNotifyCallback callback,
               void* userData);
int32_t Resolve(SvnSessionHandle session, const char16_t* path, SvnNotifyCallback callback, void* userData);
// Works on a URL, so Subversion creates the folder in a commit of its own, which the message
// describes.
int32_t MkDir(SvnSessionHandle session, const char16_t* url, const char16_t* message);
int32_t Lock(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, const char16_t* comment,
             bool steal, SvnLockNotifyCallback callback, void* userData);
int32_t UnLock(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, bool breakLock,
               SvnLockNotifyCallback callback, void* userData);
int32_t Clear(SvnSessionHandle session, const char16_t* path, bool breakLocks, bool fixTimestamps,
              bool clearDavCache, bool vacuumPristines, bool includeExternals);
int32_t Upgrade(SvnSessionHandle session, const char16_t* path, SvnNotifyCallback callback, void* userData);
int32_t IsNeedUpgrade(SvnSessionHandle session, const char16_t* path, bool* needsUpgrade);
int32_t SetLocalProp(SvnSessionHandle session, const char16_t* const* paths, uint32_t count, const char16_t* name,
                     const char16_t* value, bool skipChecks, bool filesOnly, SvnNotifyCallback callback,
                     void* userData);
int32_t IsFileSuffixExistByUrl(SvnSessionHandle session, const char16_t* url, const char16_t* suffix, bool recursive,
                               bool* exists);

#pragma GCC visibility pop

}  // extern "C"
