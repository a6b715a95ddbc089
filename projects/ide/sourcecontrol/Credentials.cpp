// Authentication providers of a session, the credential cache and the four credential exports.
//
// Two provider sets: the default set of Init answers Subversion from the credential cache; the
// login set of List and SetServerInfo answers exactly the user name and password the IDE gave.
// Passwords go to Subversion's own password stores (PasswordStores.h), never into a file.
#include <apr_uri.h>
#include <svn_auth.h>
#include <svn_config.h>
#include <svn_dirent_uri.h>
#include <svn_hash.h>
#include <svn_path.h>

#include <algorithm>
#include <cstring>

#include "CSvnProxy.h"
#include "CallContext.h"
#include "KeyFileRetirement.h"
#include "PasswordProtection.h"
#include "PasswordStores.h"
#include "SvnPaths.h"
#include "SvnPool.h"
#include "SvnSession.h"
#include "Utf16.h"

namespace vcs {

namespace {

// ra_svn's port; APR's table of schemes does not know it.
constexpr apr_port_t kSvnPort = 3690;

using Providers = apr_array_header_t;

// Skips null, which stands for a provider that the platform does not offer.
void push(Providers* providers, svn_auth_provider_object_t* provider) {
  if (provider)
    APR_ARRAY_PUSH(providers, svn_auth_provider_object_t*) = provider;
}

// Where the platform has no such provider, or asking fails, the result is null and the error is
// dropped; push then leaves it out of the set.
svn_auth_provider_object_t* platformProvider(const char* kind, apr_pool_t* pool) {
  svn_auth_provider_object_t* provider = nullptr;
  svn_error_clear(svn_auth_get_platform_specific_provider(&provider, "windows", kind, pool));
  return provider;
}

// Subversion asks this before it writes a password or passphrase in clear text; the answer is no,
// without a question to the user.
svn_error_t* refusePlaintext(svn_boolean_t* maySave, const char*, void*, apr_pool_t*) {
  *maySave = FALSE;
  return SVN_NO_ERROR;
}

// The baton is the session's credentials_. Besides answering, this notes the realm and the kind
// that Subversion asked for, which list and setServerInfo need afterwards to store the login under
// the right key.
svn_error_t* answerLogin(svn_auth_cred_simple_t** cred, void* baton, const char* realm, const char*, svn_boolean_t,
                         apr_pool_t* pool) {
  auto& record = *static_cast<CredentialRecord*>(baton);
  record.realm = realm ? realm : "";
  record.kind = SVN_AUTH_CRED_SIMPLE;
  auto* answer = static_cast<svn_auth_cred_simple_t*>(apr_pcalloc(pool, sizeof(svn_auth_cred_simple_t)));
  answer->username = apr_pstrdup(pool, record.user.c_str());
  answer->password = apr_pstrdup(pool, record.password.c_str());
  answer->may_save = TRUE;
  *cred = answer;
  return SVN_NO_ERROR;
}

// The passphrase counterpart of answerLogin: the IDE's password also serves as the passphrase of a
// client certificate. Both write to the same record, so the callback that ran last determines the
// realm and kind.
svn_error_t* answerPassphrase(svn_auth_cred_ssl_client_cert_pw_t** cred, void* baton, const char* realm,
                              svn_boolean_t, apr_pool_t* pool) {
  auto& record = *static_cast<CredentialRecord*>(baton);
  record.realm = realm ? realm : "";
  record.kind = SVN_AUTH_CRED_SSL_CLIENT_CERT_PW;
  auto* answer = static_cast<svn_auth_cred_ssl_client_cert_pw_t*>(
      apr_pcalloc(pool, sizeof(svn_auth_cred_ssl_client_cert_pw_t)));
  answer->password = apr_pstrdup(pool, record.password.c_str());
  answer->may_save = TRUE;
  *cred = answer;
  return SVN_NO_ERROR;
}

// Allocated from a pool without a constructor call, so it must stay a plain struct.
struct CachePrompt {
  SvnSession* session;
};

std::string realmString(const char* url, apr_pool_t* pool) {
  apr_uri_t uri{};
  if (!url || apr_uri_parse(pool, url, &uri) != APR_SUCCESS || !uri.scheme || !uri.hostname)
    return {};
  apr_port_t port = uri.port ? uri.port : apr_uri_port_of_scheme(uri.scheme);
  if (!port && std::string(uri.scheme).rfind("svn", 0) == 0)
    port = kSvnPort;
  return apr_psprintf(pool, "<%s://%s:%d>", uri.scheme, uri.hostname, port);
}

// The listings serve to test access, so their entries are of no interest.
svn_error_t* ignoreEntry(void*, const char*, const svn_dirent_t*, const svn_lock_t*, const char*, const char*,
                         const char*, apr_pool_t*) {
  return SVN_NO_ERROR;
}

}  // namespace

// Answers Subversion from the credential cache. Saving is left off: the entry is in the cache
// already, and Subversion's own providers would replace it with one that lacks the password.
svn_error_t* answerFromCache(svn_auth_cred_simple_t** cred, void* baton, const char* realm, const char*,
                             svn_boolean_t, apr_pool_t* pool) {
  SvnSession& session = *static_cast<CachePrompt*>(baton)->session;
  std::u16string user, password;
  svn_error_t* err = session.readStoredCredentials(SVN_AUTH_CRED_SIMPLE, realm, user, password);
  if (err)
    return err;
  // Comes after the read, so that an entry of the key-file scheme for this realm is moved and
  // answered first.
  session.retireKeyFileOnce();
  auto* answer = static_cast<svn_auth_cred_simple_t*>(apr_pcalloc(pool, sizeof(svn_auth_cred_simple_t)));
  answer->username = apr_pstrdup(pool, zv::Utf8FromWide(user).c_str());
  answer->password = apr_pstrdup(pool, zv::Utf8FromWide(password).c_str());
  answer->may_save = FALSE;
  *cred = answer;
  return SVN_NO_ERROR;
}

// Subversion asks the providers of one kind in array order. The platform's password stores
// therefore come first, then its own credential files, and the prompt that reads the cache through
// answerFromCache comes last. All of it is allocated in the session's pool because the auth baton
// outlives this method.
void SvnSession::installDefaultProviders() {
  Providers* providers = apr_array_make(pool_, 8, sizeof(svn_auth_provider_object_t*));
  if (auto* config = static_cast<svn_config_t*>(svn_hash_gets(ctx_->config, SVN_CONFIG_CATEGORY_CONFIG))) {
    Providers* platform = nullptr;
    // Failing to get the platform's providers is not fatal; the set is then built from the others.
    if (svn_error_t* err = svn_auth_get_platform_specific_client_providers(&platform, config, pool_))
      svn_error_clear(err);
    else
      apr_array_cat(providers, platform);
  }
  svn_auth_provider_object_t* provider = nullptr;
  svn_auth_get_simple_provider2(&provider, refusePlaintext, nullptr, pool_);
  push(providers, provider);
  svn_auth_get_username_provider(&provider, pool_);
  push(providers, provider);
  push(providers, platformProvider("ssl_server_trust", pool_));
  auto* prompt = static_cast<CachePrompt*>(apr_pcalloc(pool_, sizeof(CachePrompt)));
  prompt->session = this;
  // A retry limit of 1 lets the same answer be offered once more after a refusal.
  svn_auth_get_simple_prompt_provider(&provider, answerFromCache, prompt, 1, pool_);
  push(providers, provider);
  svn_auth_open(&ctx_->auth_baton, providers, pool_);
}

// The IDE's password is offered again twice at the most (retry limit 2) before Subversion gives up.
void SvnSession::installLoginProviders() {
  // Unlike the default set, this one has no provider that reads a saved user name and password, so
  // a cached login cannot pass the test in place of the one the IDE gave. The two prompts hold the
  // address of credentials_, not a copy, so they answer with whatever it contains at that moment.
  Providers* providers = apr_array_make(pool_, 8, sizeof(svn_auth_provider_object_t*));
  svn_auth_provider_object_t* provider = nullptr;
  svn_auth_get_username_provider(&provider, pool_);
  push(providers, provider);
  push(providers, platformProvider("ssl_server_trust", pool_));
  push(providers, platformProvider("ssl_server_authority", pool_));
  svn_auth_get_ssl_server_trust_file_provider(&provider, pool_);
  push(providers, provider);
  svn_auth_get_ssl_client_cert_file_provider(&provider, pool_);
  push(providers, provider);
  svn_auth_get_ssl_client_cert_pw_file_provider2(&provider, refusePlaintext, nullptr, pool_);
  push(providers, provider);
  svn_auth_get_simple_prompt_provider(&provider, answerLogin, &credentials_, 2, pool_);
  push(providers, provider);
  svn_auth_get_ssl_client_cert_pw_prompt_provider(&provider, answerPassphrase, &credentials_, 2, pool_);
  push(providers, provider);
  svn_auth_open(&ctx_->auth_baton, providers, pool_);
}

// Does nothing when no prompt was answered during the operation, since the callers empty the realm
// beforehand.
void SvnSession::storeCredentials(const std::string& realm, const std::string& user, const std::string& password,
                                  const std::string& kind) {
  // Only under the realm Subversion announced: an entry under "" would answer for no server.
  if (realm.empty() || kind.empty())
    return;
  cacheLogin(enabledStores(ctx_->config), kind.c_str(), realm, user, password, pool_);
}

// Looks up one cache entry and gets the password by the entry's password type: from a password
// store, from the entry itself, or by moving a key-file entry. A missing entry is no error and
// gives two empty strings; an unknown type, or a store that cannot answer, gives the user name
// with an empty password.
svn_error_t* SvnSession::readStoredCredentials(const char* kind, const char* realm, std::u16string& user,
                                                        std::u16string& password) {
  SvnPool scratch(pool_);
  apr_hash_t* entry = nullptr;
  // An error returns here, before the outputs are cleared, so the caller's strings keep their old
  // contents.
  SVN_ERR(svn_config_read_auth_data(&entry, kind, realm, nullptr, scratch));
  user.clear();
  password.clear();
  if (!entry)
    return SVN_NO_ERROR;
  user = zv::WideFromUtf8(entryText(entry, SVN_CONFIG_AUTHN_USERNAME_KEY));
  std::string passType = entryText(entry, SVN_CONFIG_AUTHN_PASSTYPE_KEY), secret;
  if (const PasswordStore* store = passwordStore(passType)) {
    if (passwordFromStore(*store, realm, secret, scratch))
      password = zv::WideFromUtf8(secret);
  } else if (passType.empty() || passType == "simple") {
    // Subversion's own clear-text form, written by its client where the user allowed it.
    password = zv::WideFromUtf8(entryText(entry, SVN_CONFIG_AUTHN_PASSWORD_KEY));
  } else if (passType == kProtectedPassType && realm && *realm) {
    // An entry of the earlier key-file scheme: the password moves to a store now (or goes where
    // there is none) and is answered this once.
    moveKeyFileEntry(enabledStores(ctx_->config), kind, realm, entry, secret, scratch);
    password = zv::WideFromUtf8(secret);
  }
  std::fill(secret.begin(), secret.end(), '\0');
  return SVN_NO_ERROR;
}

void SvnSession::retireKeyFileOnce() {
  if (keyFileRetired_)
    return;
  // Set before the work, so a failed attempt is not repeated at each later login of the session.
  keyFileRetired_ = true;
  retireKeyFile(enabledStores(ctx_->config), pool_);
}

// Gives the URL in decoded, readable form, so a caller that hands it back to Subversion has to
// canonicalize it first, as realmOf does.
int32_t SvnSession::repositoryUrlOf(std::u16string_view path, std::u16string& url) {
  SvnPool scratch(pool_);
  std::string local = localPath(path, scratch);
  if (local.empty())
    return kBadPath;
  const char* found = nullptr;
  int32_t code = captureError(svn_client_url_from_path2(&found, local.c_str(), ctx_, scratch, scratch));
  if (code != 0)
    return code;
  // Subversion can succeed and still give no URL for a path.
  if (!found)
    return kBadPath;
  url = zv::WideFromUtf8(svn_path_uri_decode(found, scratch));
  return 0;
}

// Any failure gives "", which readCredentials treats as nothing to look up.
std::string SvnSession::realmOf(std::u16string_view path) {
  std::u16string url;
  if (repositoryUrlOf(path, url) != 0)
    return {};
  SvnPool scratch(pool_);
  return realmString(svn_uri_canonicalize(zv::Utf8FromWide(url).c_str(), scratch), scratch);
}

namespace {

// Input and result of one walk through the cache; the strings stay empty when no entry matches.
struct CacheWalk {
  SvnSession* session;
  std::string realm;
  std::u16string user, password;
  svn_error_t* failure = nullptr;
};

svn_error_t* visitCacheEntry(svn_boolean_t* deleteEntry, void* baton, const char* kind, const char* realm,
                             apr_hash_t*, apr_pool_t*) {
  *deleteEntry = FALSE;
  auto& walk = *static_cast<CacheWalk*>(baton);
  if (realm && std::string_view(realm).substr(0, walk.realm.size()) == walk.realm) {
    std::u16string user, password;
    if (svn_error_t* err = walk.session->readStoredCredentials(kind, realm, user, password)) {
      // An unreadable entry is passed over; returning its error would end the walk before the
      // remaining entries.
      svn_error_clear(err);
      return SVN_NO_ERROR;
    }
    walk.user = user;
    walk.password = password;
  }
  return SVN_NO_ERROR;
}

}  // namespace

int32_t SvnSession::readCredentials(std::u16string_view path, std::u16string& user, std::u16string& password) {
  CacheWalk walk{this, realmOf(path)};
  user.clear();
  password.clear();
  // Without a realm the call succeeds with empty strings; an empty prefix would match every entry
  // in the cache.
  if (walk.realm.empty())
    return 0;
  SvnPool scratch(pool_);
  int32_t code = captureError(svn_config_walk_auth_data(nullptr, visitCacheEntry, &walk, scratch));
  // The realm in hand has been answered; the entries of other servers move now.
  retireKeyFileOnce();
  if (code != 0)
    return code;
  user = walk.user;
  password = walk.password;
  return 0;
}

// Tests a login by listing the URL and caches it on success. The proxy settings are applied first,
// as the listing already goes over the network.
int32_t SvnSession::list(std::u16string_view url, std::u16string_view user, std::u16string_view password) {
  applyProxy();
  SvnPool scratch(pool_);
  std::string target = repositoryUrl(url, scratch);
  if (target.empty())
    return kIllegalUrl;
  // The realm starts empty, so a realm left from an earlier call cannot be stored with this login.
  // The kind is carried over until a prompt sets it.
  credentials_ = {zv::Utf8FromWide(user), zv::Utf8FromWide(password), "", credentials_.kind};
  installLoginProviders();
  svn_opt_revision_t head{};
  head.kind = svn_opt_revision_head;
  // HEAD serves as both peg and operative revision, and the depth stops at the direct children.
  int32_t code = captureError(svn_client_list4(target.c_str(), &head, &head, nullptr, svn_depth_immediates,
                                               SVN_DIRENT_KIND, FALSE, FALSE, ignoreEntry, nullptr, ctx_, scratch));
  if (code != 0)
    return code;
  // Reached only after the server has accepted the listing, so a refused password does not get
  // into the cache.
  storeCredentials(credentials_.realm, credentials_.user, credentials_.password, credentials_.kind);
  retireKeyFileOnce();
  return 0;
}

int32_t SvnSession::setServerInfo(std::u16string_view path, std::u16string_view url, std::u16string_view user,
                                  std::u16string_view password) {
  credentials_ = {zv::Utf8FromWide(user), zv::Utf8FromWide(password), "", credentials_.kind};
  // Must precede the CallContext, which copies the auth baton pointer from the session; the other
  // way round, the switch below would still use the previous providers.
  installLoginProviders();
  CallContext call(*this);
  if (!call)
    return call.failure();
  std::string target = repositoryUrl(url, call.pool());
  if (target.empty())
    return kIllegalUrl;
  std::string local = localPath(path, call.pool());
  if (local.empty())
    return kBadPath;
  // Testing access lists the URL's own entries; a recursive listing of a repository could take hours.
  svn_opt_revision_t head{}, unspecified{};
  head.kind = svn_opt_revision_head;
  unspecified.kind = svn_opt_revision_unspecified;
  int32_t code = captureError(svn_client_list4(target.c_str(), &head, &head, nullptr, svn_depth_immediates,
                                               SVN_DIRENT_KIND, FALSE, FALSE, ignoreEntry, nullptr, ctx_, call.pool()));
  if (code != 0)
    return code;
  // Depth "empty" limits the switch to the folder itself and leaves its children alone; externals
  // are skipped. It uses the call's own context, whereas the listing used the session's.
  code = captureError(svn_client_switch3(nullptr, local.c_str(), target.c_str(), &unspecified, &unspecified,
                                         svn_depth_empty, FALSE, TRUE, FALSE, TRUE, call.ctx(), call.pool()));
  if (code != 0)
    return code;
  // Stored after both the listing and the switch have succeeded; a failure of either returns
  // earlier.
  storeCredentials(credentials_.realm, credentials_.user, credentials_.password, credentials_.kind);
  retireKeyFileOnce();
  return 0;
}

}  // namespace vcs
