// One connector session: Subversion's client context, the credentials given by the IDE, the last error.
//
// Everything allocated for the session lives in its root pool; every operation works in a pool of
// its own below it (CallContext) that is gone when the operation returns.
#pragma once

#include <svn_client.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BaseCopies.h"
#include "vcsbridge.h"

namespace vcs {

class CSvnProxy;
class CSvnStatusList;
struct PasswordStore;

// What the authentication prompts answer with, and what they record of Subversion's request.
struct CredentialRecord {
  std::string user;
  std::string password;
  std::string realm;
  std::string kind;
};

// One node's state as the status queries report it.
struct SvnWcStatus {
  std::string path;
  int32_t status = 0;
  bool workingCopyLocked = false;
  int32_t revision = -1;
  bool hasLock = false;
  std::string lockOwner;
  std::string lockComment;
};

// Result codes the connector produces itself.
enum : int32_t {
  kUnusable = -1,
  kNothingUpdated = -2,
  kEntryExists = 150002,     // SVN_ERR_ENTRY_EXISTS
  kPathNotFound = 155010,    // SVN_ERR_WC_PATH_NOT_FOUND
  kBadPath = 155022,         // SVN_ERR_WC_BAD_PATH
  kUpgradeRequired = 155036, // SVN_ERR_WC_UPGRADE_REQUIRED
  kIllegalUrl = 170000,      // SVN_ERR_RA_ILLEGAL_URL
  kIllegalTarget = 200009,   // SVN_ERR_ILLEGAL_TARGET
};

class SvnSession {
public:
  SvnSession();
  ~SvnSession();
  SvnSession(const SvnSession&) = delete;
  SvnSession& operator=(const SvnSession&) = delete;

  bool usable() const noexcept { return pool_ && ctx_; }
  apr_pool_t* pool() const noexcept { return pool_; }
  svn_client_ctx_t* context() const noexcept { return ctx_; }
  CredentialRecord& credentials() noexcept { return credentials_; }
  CSvnProxy* proxy() const noexcept { return proxy_.get(); }
  svn_config_t* serversConfig() const;

  int32_t captureError(svn_error_t* err);
  void setLastError(int32_t code, std::u16string text);
  const std::u16string& lastErrorText() const noexcept { return lastErrorText_; }

  // Start-up and the user's configuration.
  void start();
  void applyProxy();

  // Status queries.
  int32_t queryNodeStatus(const std::string& abspath, SvnWcStatus& record);
  int32_t queryWcStatus(std::u16string_view path, SvnWcStatus& record);
  int32_t walkStatus(std::u16string_view path, uint32_t mask, CSvnStatusList* list);
  int32_t isOutOfDate(std::u16string_view path, bool* outOfDate);
  // With makeCopy a copy of the base file (BaseCopies.h); lengthOnly says the IDE asks only for the
  // length of the answer and will ask again for its text.
  int32_t baseFilePath(std::u16string_view path, bool makeCopy, bool lengthOnly, std::u16string& result);

  // Working-copy and repository operations.
  int32_t checkOut(std::u16string_view url, std::u16string_view path, SvnNotifyCallback cb, void* data);
  int32_t add(const std::vector<std::u16string>& paths, SvnNotifyCallback cb, void* data);
  int32_t commit(const std::vector<std::u16string>& paths, std::u16string_view message, bool keepLocks,
                 SvnNotifyCallback cb, void* data);
  int32_t update(std::u16string_view path, SvnNotifyCallback cb, void* data);
  int32_t remove(std::u16string_view path, SvnNotifyCallback cb, void* data);
  int32_t revert(const std::vector<std::u16string>& paths, SvnNotifyCallback cb, void* data);
  int32_t resolve(std::u16string_view path, SvnNotifyCallback cb, void* data);
  int32_t makeDirectory(std::u16string_view url, std::u16string_view message);
  int32_t lock(const std::vector<std::u16string>& paths, std::u16string_view comment, bool steal,
               SvnLockNotifyCallback cb, void* data);
  int32_t unlock(const std::vector<std::u16string>& paths, bool breakLock, SvnLockNotifyCallback cb, void* data);
  int32_t cleanup(std::u16string_view path, bool breakLocks, bool fixTimestamps, bool clearDavCache,
                  bool vacuumPristines, bool includeExternals);
  int32_t upgrade(std::u16string_view path, SvnNotifyCallback cb, void* data);
  int32_t needsUpgrade(std::u16string_view path, bool* flag);
  int32_t setLocalProperty(const std::vector<std::u16string>& paths, std::u16string_view name,
                           std::u16string_view value, bool skipChecks, bool filesOnly, SvnNotifyCallback cb,
                           void* data);
  int32_t fileSuffixExists(std::u16string_view url, std::u16string_view suffix, bool recursive, bool* exists);

  // Credentials.
  int32_t list(std::u16string_view url, std::u16string_view user, std::u16string_view password);
  int32_t setServerInfo(std::u16string_view path, std::u16string_view url, std::u16string_view user,
                        std::u16string_view password);
  int32_t repositoryUrlOf(std::u16string_view path, std::u16string& url);
  int32_t readCredentials(std::u16string_view path, std::u16string& user, std::u16string& password);
  // One cache entry; its password unprotected (or "" when it cannot be).
  svn_error_t* readStoredCredentials(const char* kind, const char* realm, std::u16string& user,
                                     std::u16string& password);
  // The first use of a store in the session moves every entry of the earlier key-file scheme
  // (KeyFileRetirement.h).
  void retireKeyFileOnce();

private:
  void resetAutoProps();
  void installDefaultProviders();
  void installLoginProviders();
  std::string realmOf(std::u16string_view path);
  void storeCredentials(const std::string& realm, const std::string& user, const std::string& password,
                        const std::string& kind);
  int32_t unlockTargets(const std::vector<std::string>& targets, bool breakLock, svn_wc_notify_func2_t adapter,
                        void* baton);

  apr_pool_t* pool_ = nullptr;
  svn_client_ctx_t* ctx_ = nullptr;
  CredentialRecord credentials_;
  bool keyFileRetired_ = false;
  int32_t lastErrorCode_ = 0;
  std::u16string lastErrorText_;
  std::unique_ptr<CSvnProxy> proxy_;
  BaseCopies baseCopies_;
};

}  // namespace vcs
