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

// A folder named without its closing backslash is the same folder: a path lies under it only
// after a backslash, and a stored form is joined to it with one.
const char16_t* ZVGenResolvePath(const char16_t* path, const char16_t* folder) {
  std::u16string_view p = path ? path : u"";
  std::u16string_view f = folder ? folder : u"";
  bool closed = !f.empty() && f.back() == u'\\';
  bool under = startsWithFolder(p, f) && (closed || (p.size() > f.size() && p[f.size()] == u'\\'));
  return reply(std::u16string(under ? p.substr(f.size() + (closed ? 0 : 1)) : p));
}

const char16_t* ZVGenCombinePath(const char16_t* stored, const char16_t* folder) {
  std::u16string_view s = stored ? stored : u"";
  std::u16string_view f = folder ? folder : u"";
  if (isAbsolute(s))
    return reply(std::u16string(s));
  bool joint = !f.empty() && f.back() != u'\\' && !s.empty();
  return reply(std::u16string(f) + (joint ? u"\\" : u"") + std::u16string(s));
}

// The blanks around a typed path go; the separators stay as typed, so a stored form relative to
// the project's folder stays one and a path of this machine keeps its backslashes.
void ZVGenNormalizePath(char16_t* text) {
  if (!text)
    return;
  std::u16string t = text;
  size_t first = t.find_first_not_of(u' ');
  size_t last = t.find_last_not_of(u' ');
  t = first == std::u16string::npos ? std::u16string() : t.substr(first, last - first + 1);
  text[t.copy(text, t.size())] = 0;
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
