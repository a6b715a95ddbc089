// The base (pristine) copy of a working file, and the temporary copies the IDE diffs against.
#include <svn_dirent_uri.h>
#include <svn_wc.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <zv/format.h>

#include "BaseCopies.h"
#include "FileProbe.h"
#include "SvnPaths.h"
#include "SvnPool.h"
#include "SvnSession.h"
#include "Utf16.h"

namespace vcs {

namespace {

namespace fs = std::filesystem;

constexpr unsigned kCopyNames = 1000;
// The longest file name the file system takes, in bytes, and what the counter part adds to it.
constexpr size_t kNameMax = 255;
constexpr size_t kCounterPart = sizeof "-revBase.svn000.tmp" - 1;

// The part of a copy's name that stands for the working file's name: the name itself, or where
// the copy's name would not fit, a short digest of it (FNV-1a, 16 hex digits); the counter makes
// the name unique either way. An extension that alone would not fit is left off.
std::u16string copyStem(const std::u16string& name, std::u16string& extension) {
  std::string utf8 = zv::Utf8FromWide(name);
  size_t extensionBytes = zv::Utf8FromWide(extension).size();
  if (utf8.size() + kCounterPart + extensionBytes <= kNameMax)
    return name;
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : utf8)
    hash = (hash ^ byte) * 1099511628211ull;
  std::u16string digest;
  for (int shift = 60; shift >= 0; shift -= 4)
    digest += u"0123456789abcdef"[(hash >> shift) & 15];
  if (digest.size() + kCounterPart + extensionBytes > kNameMax)
    extension.clear();
  return digest;
}

// Writes the base file to a new file of that name, created exclusively, so that nothing is
// written through a file or link that someone put there.
bool writeCopy(const fs::path& base, const fs::path& name) {
  std::FILE* out = std::fopen(name.c_str(), "wbx");
  if (!out)
    return false;
  std::ifstream in(base, std::ios::binary);
  bool ok = in.good();
  char chunk[65536];
  while (ok && in) {
    in.read(chunk, sizeof chunk);
    ok = std::fwrite(chunk, 1, static_cast<size_t>(in.gcount()), out) == static_cast<size_t>(in.gcount());
  }
  ok = ok && !in.bad();
  ok = std::fclose(out) == 0 && ok;
  if (!ok)
    std::remove(name.c_str());
  return ok;
}

}  // namespace

// The copies live in a folder of the session's own, made on first use in the temporary folder,
// open to the user alone (mkdtemp: mode 0700, unpredictable name), and removed at UnInit.
const fs::path& BaseCopies::folder() {
  if (folder_.empty()) {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    std::string pattern = (temp / "vcsbridge-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data()))
      folder_ = pattern;
  }
  return folder_;
}

void BaseCopies::clear() noexcept {
  pendingWorking_.clear();
  pendingCopy_.clear();
  made_.clear();
  if (folder_.empty())
    return;
  std::error_code ec;
  fs::remove_all(folder_, ec);  // links inside are removed, never followed
  folder_.clear();
}

// The first free name for the working file, else the oldest one made; named after the working
// file (when it is an existing file) with a counter and the extension of its own name.
fs::path BaseCopies::freshName(const fs::path& working) {
  FileProbe probe = probeFile(working);
  std::u16string extension = working.filename().extension().u16string();
  std::u16string name = copyStem(probe.exists && !probe.directory ? working.filename().u16string() : u"", extension);
  std::u16string prefix = (folder_ / "").u16string();
  std::deque<fs::path>& made = made_[name + u"|" + extension];
  fs::path chosen;
  for (unsigned counter = 0; counter < kCopyNames && chosen.empty(); ++counter) {
    fs::path candidate = zv::Utf8FromWide(zv::format(u"%s%s-revBase.svn%03x.tmp%s", prefix, name, counter, extension));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec)))
      chosen = candidate;
  }
  if (chosen.empty())
    chosen = made.empty() ? fs::path() : made.front();
  if (!chosen.empty()) {
    made.erase(std::remove(made.begin(), made.end(), chosen), made.end());
    made.push_back(chosen);
  }
  return chosen;
}

std::u16string BaseCopies::copy(const fs::path& base, const fs::path& working, bool lengthOnly) {
  if (folder().empty())
    return {};
  fs::path name = !pendingCopy_.empty() && pendingWorking_ == working ? pendingCopy_ : freshName(working);
  pendingWorking_.clear();
  pendingCopy_.clear();
  if (name.empty())
    return {};
  std::error_code ec;
  fs::remove(name, ec);  // a link is removed, not followed
  if (ec || !writeCopy(base, name))
    return {};
  if (lengthOnly) {
    pendingWorking_ = working;
    pendingCopy_ = name;
  }
  return name.u16string();
}

int32_t SvnSession::baseFilePath(std::u16string_view path, bool makeCopy, bool lengthOnly, std::u16string& result) {
  SvnPool scratch(pool_);
  std::string local = localPath(path, scratch);
  if (local.empty())
    return kBadPath;
  const char* base = nullptr;
  // Only this (older) call names the base file itself; its successor hands out a stream.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  int32_t code = captureError(svn_wc_get_pristine_copy_path(local.c_str(), &base, scratch));
#pragma GCC diagnostic pop
  if (code != 0)
    return code;
  result = displayPath(base, scratch);
  if (!makeCopy)
    return 0;
  // An added file has no base yet; Subversion names a path that does not exist for it.
  SvnWcStatus node;
  if (!probeFile(fs::path(base)).exists && queryNodeStatus(local, node) == 0 &&
      (node.status == svn_wc_status_added || node.status == svn_wc_status_replaced))
    return captureError(svn_error_createf(SVN_ERR_WC_PATH_UNEXPECTED_STATUS, nullptr,
                                          "'%s' has no base version yet: it is added and not committed",
                                          svn_dirent_local_style(local.c_str(), scratch)));
  // Handing out the base file in place of a copy would let the IDE delete or change it.
  result = baseCopies_.copy(fs::path(base), fs::path(local), lengthOnly);
  if (result.empty())
    return captureError(svn_error_createf(SVN_ERR_IO_WRITE_ERROR, nullptr, "Can't make a copy of '%s'",
                                          svn_dirent_local_style(base, scratch)));
  return 0;
}

}  // namespace vcs
