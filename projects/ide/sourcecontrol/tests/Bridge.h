// The connector loaded by file name, as the IDE loads it, with every export resolved.
#pragma once

#include <string>

#include "../vcsbridge.h"

struct Bridge {
#define VCS_EXPORTS(X)                                                                                        \
  X(Init) X(UnInit) X(GetLastErrorStr) X(List) X(SetServerInfo) X(GetServerInfo) X(ReadAuthData)             \
  X(CreateProxyObject) X(DestroyProxyObject) X(CreateStatusListObject) X(DestoryStatusListObject)            \
  X(WalkStatus) X(GetWcStatus) X(GetBaseRevision) X(GetLockInfo) X(GetBaseFilePath) X(IsOutOfDate)           \
  X(IsCanShowDiff) X(IsCanShowLog) X(IsStatusCanRevert) X(CheckOut) X(Add) X(Commit) X(Update) X(Delete)     \
  X(Revert) X(Resolve) X(MkDir) X(Lock) X(UnLock) X(Clear) X(Upgrade) X(IsNeedUpgrade) X(SetLocalProp)       \
  X(IsFileSuffixExistByUrl)
#define VCS_MEMBER(name) decltype(&::name) name = nullptr;
  VCS_EXPORTS(VCS_MEMBER)
#undef VCS_MEMBER

  // Loads the library once per process; a missing export fails the load.
  static const Bridge& get();
  // Where the library lies, as the IDE would name it.
  static const char* path();
  void* handle = nullptr;
  std::string missing;
};

// The session's last error text.
std::u16string lastError(SvnSessionHandle session);
