#include "SvnSession.h"

#include <svn_config.h>
#include <svn_fs.h>
#include <svn_hash.h>
#include <svn_wc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "CSvnProxy.h"
#include "ConfigFileEdit.h"
#include "SubversionRuntime.h"
#include "SvnPool.h"
#include "Utf16.h"

namespace vcs {

namespace {

// Source files of Zolvar projects: Subversion must apply no automatic properties to them.
constexpr std::array<const char*, 14> kProductPatterns = {
  "*.zvg", "*.zvw", "*.zvt", "*.sra", "*.srd", "*.srf", "*.srm",
  "*.srp", "*.srj", "*.srx", "*.srq", "*.srs", "*.sru", "*.srw"};

constexpr const char* kAutoProps = "auto-props";

void report(svn_error_t* err) {
  svn_handle_error2(err, stderr, FALSE, "svn_client: ");
  svn_error_clear(err);
}

// The messages of the error and of each cause below it, one per line, in Subversion's own wording
// as its command line prints them: a link without a message of its own gives its code's generic
// text, once per code.
std::string chainMessage(svn_error_t* err) {
  std::string text;
  std::vector<apr_status_t> generic;
  std::array<char, 256> buffer{};
  for (svn_error_t* link = svn_error_purge_tracing(err); link; link = link->child) {
    const char* message = link->message;
    if (!message) {
      if (std::find(generic.begin(), generic.end(), link->apr_err) != generic.end())
        continue;
      generic.push_back(link->apr_err);
      message = svn_strerror(link->apr_err, buffer.data(), buffer.size());
    }
    if (!text.empty())
      text += '\n';
    text += message;
  }
  return text;
}

// At most the bytes the IDE's buffers expect, cut before a character, not inside one.
std::string_view cutUtf8(std::string_view text, size_t limit) {
  if (text.size() <= limit)
    return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return text.substr(0, end);
}

constexpr size_t kMessageBytes = 1023;

}  // namespace

SvnSession::SvnSession() = default;

SvnSession::~SvnSession() {
  baseCopies_.clear();
  proxy_.reset();
  if (pool_)
    svn_pool_destroy(pool_);
}

int32_t SvnSession::captureError(svn_error_t* err) {
  if (!err) {
    setLastError(0, u"");
    return 0;
  }
  auto code = static_cast<int32_t>(err->apr_err);
  std::string message = chainMessage(err);
  setLastError(code, zv::WideFromUtf8(cutUtf8(message, kMessageBytes)));
  svn_error_clear(err);
  return code;
}

void SvnSession::setLastError(int32_t code, std::u16string text) {
  lastErrorCode_ = code;
  lastErrorText_ = std::move(text);
}

svn_config_t* SvnSession::serversConfig() const {
  return ctx_ ? static_cast<svn_config_t*>(svn_hash_gets(ctx_->config, SVN_CONFIG_CATEGORY_SERVERS)) : nullptr;
}

void SvnSession::start() {
  if (!subversionRuntime())
    return;
  pool_ = svn_pool_create_ex(nullptr, nullptr);
  svn_client_ctx_t* ctx = nullptr;
  svn_error_t* err = svn_config_ensure(nullptr, pool_);
  if (!err)
    err = svn_client_create_context2(&ctx, nullptr, pool_);
  if (!err) {
    ctx_ = ctx;
    err = svn_config_get_config(&ctx_->config, nullptr, pool_);
  }
  if (!err && std::getenv("SVN_ASP_DOT_NET_HACK"))
    err = svn_wc_set_adm_dir("_svn", pool_);
  if (err) {
    report(err);
    return;
  }
  resetAutoProps();
  proxy_ = std::make_unique<CSvnProxy>(pool_, serversConfig());
  installDefaultProviders();
}

// Drops the product's patterns from the "auto-props" section of the user's "config" file. The file
// is edited only when it holds one of them.
void SvnSession::resetAutoProps() {
  auto* config = static_cast<svn_config_t*>(svn_hash_gets(ctx_->config, SVN_CONFIG_CATEGORY_CONFIG));
  if (!config)
    return;
  bool present = false;
  for (const char* pattern : kProductPatterns) {
    const char* value = nullptr;
    svn_config_get(config, &value, kAutoProps, pattern, nullptr);
    present = present || value;
  }
  if (!present)
    return;
  SvnPool scratch(pool_);
  const char* path = nullptr;
  svn_error_t* err = svn_config_get_user_config_path(&path, nullptr, SVN_CONFIG_CATEGORY_CONFIG, scratch);
  if (err || !path) {
    svn_error_clear(err);
    return;
  }
  // Only the product's rules go; every other line of the user's file stays as it was.
  removeOptionsFromFile(path, kAutoProps, std::vector<std::string>(kProductPatterns.begin(), kProductPatterns.end()));
  // Read back what is on disk, so that no option is left without a value in memory.
  if ((err = svn_config_get_config(&ctx_->config, nullptr, pool_)))
    report(err);
}

}  // namespace vcs
