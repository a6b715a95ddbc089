// Authentication providers of a session, the credential cache and the four credential exports.
#include <svn_auth.h>

#include "SvnSession.h"

namespace vcs {

namespace {

svn_error_t* refusePlaintext(svn_boolean_t* maySave, const char*, void*, apr_pool_t*) {
  *maySave = FALSE;
  return SVN_NO_ERROR;
}

}  // namespace

void SvnSession::installDefaultProviders() {
  apr_array_header_t* providers = apr_array_make(pool_, 8, sizeof(svn_auth_provider_object_t*));
  svn_auth_provider_object_t* provider = nullptr;
  svn_auth_get_simple_provider2(&provider, refusePlaintext, nullptr, pool_);
  APR_ARRAY_PUSH(providers, svn_auth_provider_object_t*) = provider;
  svn_auth_get_username_provider(&provider, pool_);
  APR_ARRAY_PUSH(providers, svn_auth_provider_object_t*) = provider;
  svn_auth_open(&ctx_->auth_baton, providers, pool_);
}

int32_t SvnSession::list(std::u16string_view, std::u16string_view, std::u16string_view) { return kUnusable; }
int32_t SvnSession::setServerInfo(std::u16string_view, std::u16string_view, std::u16string_view,
                                  std::u16string_view) {
  return kUnusable;
}
int32_t SvnSession::repositoryUrlOf(std::u16string_view, std::u16string&) { return kUnusable; }
int32_t SvnSession::readCredentials(std::u16string_view, std::u16string&, std::u16string&) { return kUnusable; }

}  // namespace vcs
