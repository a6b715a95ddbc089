// Stored forms of project paths, and existence checks.
#include <windows.h>

#include <cwctype>
#include <string>

#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

// Each thread's last answer. A plain array: objects with destructors in a DLL's thread-local
// storage are destroyed too late at process exit under MinGW.
constexpr size_t kAnswerChars = 4096;
thread_local char16_t answer[kAnswerChars];

bool startsWithFolder(std::u16string_view path, std::u16string_view folder) {
  if (folder.empty() || path.size() < folder.size())
    return false;
  for (size_t i = 0; i < folder.size(); ++i)
    if (std::towlower(path[i]) != std::towlower(folder[i]))
      return false;
  return true;
}

bool isAbsolute(std::u16string_view path) {
  return (path.size() >= 2 && path[1] == u':') || (!path.empty() && (path[0] == u'\\' || path[0] == u'/'));
}

// Longer answers are cut: no path of the host is that long.
const char16_t* reply(const std::u16string& text) {
  size_t n = text.copy(answer, kAnswerChars - 1);
  answer[n] = 0;
  return answer;
}

}  // namespace

const char16_t* ZVGenResolvePath(const char16_t* path, const char16_t* folder) {
  std::u16string_view p = path ? path : u"";
  std::u16string_view f = folder ? folder : u"";
  return reply(std::u16string(startsWithFolder(p, f) ? p.substr(f.size()) : p));
}

const char16_t* ZVGenCombinePath(const char16_t* stored, const char16_t* folder) {
  std::u16string_view s = stored ? stored : u"";
  std::u16string_view f = folder ? folder : u"";
  return reply(isAbsolute(s) ? std::u16string(s) : std::u16string(f) + std::u16string(s));
}

const char16_t* ZVGenQuotePath(const char16_t* path) {
  std::u16string_view p = path ? path : u"";
  if (p.size() >= 2 && p.front() == u'"' && p.back() == u'"')
    p = p.substr(1, p.size() - 2);
  return reply(std::u16string(p));
}

std::int32_t ZVGenFileExists(const char16_t* path) {
  return path && GetFileAttributesW(zv::wide(path)) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

void ZVGenInitVersion(std::int32_t* version) {
  if (!version)
    return;
  version[0] = 1;
  version[1] = 0;
  version[2] = 0;
  version[3] = 1;
}
