// Library directories as the stand-in IDE describes them: the entry names of each library file,
// told by the test; a library counts only while its file exists.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LibraryHandle.h"
#include "host/hostshared.h"
#include "hostsharedControl.h"
#include "zv/wtext.h"

namespace {

std::mutex lock;
std::map<std::wstring, std::vector<std::u16string>>& libraries() {
  static std::map<std::wstring, std::vector<std::u16string>> map;
  return map;
}

// Lower-cased, so lookups ignore case; the path is not made absolute, so a relative and a full
// path to one file are different keys.
std::wstring key(const char16_t* path) {
  std::wstring text = zv::wstring(path ? path : u"");
  CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

}  // namespace

// A null library clears the whole map; a null entry with a library changes nothing. Repeated names
// are kept.
void ZVStubAddLibraryEntry(const char16_t* library, const char16_t* entry) {
  std::lock_guard<std::mutex> hold(lock);
  if (!library)
    libraries().clear();
  else if (entry)
    libraries()[key(library)].push_back(entry);
}

void* ZVLibOpen(void*, const char16_t* path, std::int32_t mode) {
  if (!path || GetFileAttributesW(zv::wide(path)) == INVALID_FILE_ATTRIBUTES)
    return nullptr;
  std::lock_guard<std::mutex> hold(lock);
  auto found = libraries().find(key(path));
  // The handle takes its own copy of the entry names, so later additions do not show in it. The
  // caller gives it back through ZVLibClose.
  auto* library = new OpenLibrary();
  library->path = zv::wstring(path);
  library->mode = mode;
  if (found != libraries().end())
    library->entries = found->second;
  // Written names follow the told ones; a name in both sets is listed twice.
  for (std::u16string& written : WrittenLibraryEntries(library->path))
    library->entries.push_back(std::move(written));
  return library;
}

std::int32_t ZVLibDirectory(void* library, const char16_t* pattern, ZVLibEntryProc proc, void* context) {
  auto* open = static_cast<OpenLibrary*>(library);
  if (!open || !pattern || !proc)
    return 0;
  // The patterns in use are ".*" + ending + "$".
  std::u16string ending = pattern;
  // For example, ".*_x$" becomes "_x" and matches "open_x" but not "open_X"; ".*$" leaves no
  // ending and matches every name.
  if (ending.rfind(u".*", 0) == 0)
    ending.erase(0, 2);
  if (!ending.empty() && ending.back() == u'$')
    ending.pop_back();
  std::int32_t visited = 0;
  for (const std::u16string& name : open->entries)
    if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
      ZVLibEntry entry{name.c_str()};
      // The name points into the handle's entries, so it must be copied to outlive ZVLibClose.
      proc(&entry, context);
      ++visited;
    }
  return visited;
}

void ZVLibClose(void* library) {
  auto* open = static_cast<OpenLibrary*>(library);
  // An entry still being written is closed here without the library file being rewritten, which
  // ZVLibEntryClose does.
  if (open && open->entry != INVALID_HANDLE_VALUE)
    CloseHandle(open->entry);
  delete open;
}
