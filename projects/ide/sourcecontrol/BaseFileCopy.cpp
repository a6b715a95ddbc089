// The base (pristine) copy of a working file, and the temporary copies the IDE diffs against.
#include <svn_wc.h>

#include <stdlib.h>

#include <cstdio>
#include <fstream>

#include <zv/format.h>

#include "FileProbe.h"
#include "SvnPaths.h"
#include "SvnPool.h"
#include "SvnSession.h"
#include "Utf16.h"

namespace vcs {

namespace {

namespace fs = std::filesystem;

constexpr unsigned kCopyNames = 1000;

// Copies the base file to a new file in the session's folder of copies, named after the working
// file with a counter. Each name is created exclusively, so an existing file is never written
// through. "" when no copy could be made.
std::u16string copyToTemporary(const fs::path& base, const fs::path& working, const fs::path& folder) {
  FileProbe probe = probeFile(working);
  std::u16string name = probe.exists && !probe.directory ? working.filename().u16string() : u"";
  std::u16string extension = working.filename().extension().u16string();
  std::u16string prefix = (folder / "").u16string();
  for (unsigned counter = 0; counter < kCopyNames; ++counter) {
    std::u16string candidate = zv::format(u"%s%s-revBase.svn%03x.tmp%s", prefix, name, counter, extension);
    std::string native = zv::Utf8FromWide(candidate);
    std::FILE* out = std::fopen(native.c_str(), "wbx");
    if (!out)
      continue;
    std::ifstream in(base, std::ios::binary);
    bool ok = in.good();
    char chunk[65536];
    while (ok && in) {
      in.read(chunk, sizeof chunk);
      ok = std::fwrite(chunk, 1, static_cast<size_t>(in.gcount()), out) == static_cast<size_t>(in.gcount());
    }
    ok = ok && !in.bad();
    ok = std::fclose(out) == 0 && ok;
    if (ok)
      return candidate;
    std::remove(native.c_str());
    return {};
  }
  return {};
}

}  // namespace

// The copies live in a folder of the session's own, made on first use in the temporary folder,
// open to the user alone (mkdtemp: mode 0700, unpredictable name), and removed at UnInit.
const fs::path& SvnSession::baseCopyFolder() {
  if (baseCopyFolder_.empty()) {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    std::string pattern = (temp / "vcsbridge-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data()))
      baseCopyFolder_ = pattern;
  }
  return baseCopyFolder_;
}

void SvnSession::removeBaseCopies() noexcept {
  if (baseCopyFolder_.empty())
    return;
  std::error_code ec;
  fs::remove_all(baseCopyFolder_, ec);  // links inside are removed, never followed
  baseCopyFolder_.clear();
}

int32_t SvnSession::baseFilePath(std::u16string_view path, bool makeCopy, std::u16string& result) {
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
  if (makeCopy) {
    const fs::path& folder = baseCopyFolder();
    std::u16string copy = folder.empty() ? u"" : copyToTemporary(fs::path(base), fs::path(local), folder);
    if (!copy.empty())
      result = copy;
  }
  return 0;
}

}  // namespace vcs
