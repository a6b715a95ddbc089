/*
 * Converts in both directions between UTF-16 text and Subversion's UTF-8 paths and URLs. localPath
 * builds on plainPath, and localPaths applies either one to a list. Scratch pools hold the
 * intermediate results, and the returned strings own their text.
 */
#include "SvnPaths.h"

#include <svn_dirent_uri.h>
#include <svn_path.h>

#include "SvnPool.h"
#include "Utf16.h"

namespace vcs {

std::string plainPath(std::u16string_view text, apr_pool_t* pool) {
  if (text.empty())
    return {};
  SvnPool scratch(pool);
  std::string utf8 = zv::Utf8FromWide(text);
  if (svn_path_is_url(utf8.c_str()))
    return {};
  // The returned std::string copies the text before scratch is destroyed.
  return svn_dirent_internal_style(utf8.c_str(), scratch);
}

std::string localPath(std::u16string_view text, apr_pool_t* pool) {
  std::string plain = plainPath(text, pool);
  if (plain.empty())
    return {};
  SvnPool scratch(pool);
  const char* absolute = nullptr;
  svn_error_t* err = svn_dirent_get_absolute(&absolute, plain.c_str(), scratch);
  if (err) {
    svn_error_clear(err);
    return {};
  }
  return absolute;
}

bool localPaths(const std::vector<std::u16string>& texts, bool absolute, apr_pool_t* pool,
                std::vector<std::string>& paths) {
  for (const std::u16string& text : texts) {
    std::string path = absolute ? localPath(text, pool) : plainPath(text, pool);
    // Paths converted before the failing one stay in the output, so callers should use it only on
    // true.
    if (path.empty())
      return false;
    paths.push_back(std::move(path));
  }
  return true;
}

std::string repositoryUrl(std::u16string_view text, apr_pool_t* pool) {
  if (text.empty())
    return {};
  SvnPool scratch(pool);
  std::string utf8 = zv::Utf8FromWide(text);
  if (!svn_path_is_url(utf8.c_str()))
    return {};
  return svn_uri_canonicalize(utf8.c_str(), scratch);
}

std::u16string displayPath(const char* path, apr_pool_t* pool) {
  if (!path || !*path)
    return {};
  // A URL keeps its forward slashes; the local style would turn them into backslashes on Windows.
  if (svn_path_is_url(path))
    return zv::WideFromUtf8(path);
  return zv::WideFromUtf8(svn_dirent_local_style(path, pool));
}

}  // namespace vcs
