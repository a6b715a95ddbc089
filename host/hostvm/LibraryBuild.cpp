// Library lists and ZVD builds of the virtual machine. A build writes a small marker file that
// names what it was built from, so tests can see which ZVD came from which library.
#include <windows.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "TypeInfoSessions.h"
#include "host/hostshared.h"
#include "host/hostvm.h"
#include "hostvmControl.h"
#include "zv/wtext.h"

namespace {

// Guards the lists, the failing libraries and the finish count.
std::mutex lock;
std::map<void*, std::u16string>& lists() {
  static std::map<void*, std::u16string> map;
  return map;
}
std::set<std::u16string>& failing() {
  static std::set<std::u16string> set;
  return set;
}
std::int32_t finishCalls = 0;

// Allocates from the host's memory because ZVVMFreeStringArray gives each string back with
// ZVMemFree. The copy call answers the number of units written, which is where the terminator
// goes.
char16_t* hostCopy(const std::u16string& text) {
  auto* copy = static_cast<char16_t*>(ZVMemAlloc(static_cast<std::uint32_t>((text.size() + 1) * sizeof(char16_t))));
  if (copy)
    copy[text.copy(copy, text.size())] = 0;
  return copy;
}

}  // namespace

// A null list removes the owner's entry, after which ZVVMGetLibraryList answers null for it.
void ZVStubSetVmLibraryList(void* owner, const char16_t* list) {
  std::lock_guard<std::mutex> hold(lock);
  if (list)
    lists()[owner] = list;
  else
    lists().erase(owner);
}

// Names add up until a null clears them all.
void ZVStubFailBuildOf(const char16_t* library) {
  std::lock_guard<std::mutex> hold(lock);
  if (library)
    failing().insert(library);
  else
    failing().clear();
}

std::int32_t ZVStubFinishBuildCalls() {
  std::lock_guard<std::mutex> hold(lock);
  return finishCalls;
}

// A live type-information session answers with its own list; another owner needs one from
// ZVStubSetVmLibraryList. The array and its strings are the caller's, to be freed with
// ZVVMFreeStringArray.
char16_t** ZVVMGetLibraryList(void* owner, std::int32_t* count) {
  if (count)
    *count = 0;
  if (!count)
    return nullptr;
  std::u16string text;
  std::vector<std::u16string> sessionList;
  if (SessionLibraries(owner, sessionList)) {
    // Joined with semicolons so that both sources go through the same splitting below.
    for (const std::u16string& library : sessionList)
      text += library + u";";
  } else {
    std::lock_guard<std::mutex> hold(lock);
    auto found = lists().find(owner);
    if (found == lists().end())
      return nullptr;
    text = found->second;
  }
  // The first pass only counts, to size the array. Empty parts are skipped: "a;;b" gives 2.
  // Without a further semicolon `end` is the text's length, and `start` then lies past it and ends
  // the loop.
  std::size_t items = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find(u';', start), text.size());
    items += end > start;
    start = end + 1;
  }
  // The extra slot keeps the request above zero bytes when the list is empty.
  auto** array = static_cast<char16_t**>(ZVMemAlloc(static_cast<std::uint32_t>((items + 1) * sizeof(char16_t*))));
  if (!array)
    return nullptr;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find(u';', start), text.size());
    if (end > start)
      array[(*count)++] = hostCopy(text.substr(start, end - start));
    start = end + 1;
  }
  return array;
}

void ZVVMFreeStringArray(char16_t** array, std::int32_t count) {
  for (std::int32_t i = 0; array && i < count; ++i)
    ZVMemFree(array[i]);
  ZVMemFree(array);
}

// Checks each library before the target is opened, so a build refused for a library leaves an
// existing target untouched. The marker for a.lib is "ZVD\r\na.lib\r\n".
std::int32_t ZVVMBuildLibrary(void*, const char16_t* target, std::int32_t count, const char16_t* const* libraries,
                              const std::int32_t*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                              std::intptr_t, std::intptr_t) {
  if (!target || count < 1 || !libraries)
    return 0;
  std::string marker = "ZVD\r\n";
  for (std::int32_t i = 0; i < count; ++i) {
    std::u16string library = libraries[i] ? libraries[i] : u"";
    {
      std::lock_guard<std::mutex> hold(lock);
      // Compared exactly, case included, with the name given to ZVStubFailBuildOf.
      if (failing().count(library))
        return 0;
    }
    if (GetFileAttributesW(zv::wide(library.c_str())) == INVALID_FILE_ATTRIBUTES)
      return 0;
    // The marker is plain ASCII; any other UTF-16 unit becomes a question mark.
    for (char16_t c : library)
      marker += static_cast<char>(c < 0x80 ? c : '?');
    marker += "\r\n";
  }
  HANDLE file = CreateFileW(zv::wide(target), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return 0;
  DWORD written = 0;
  BOOL ok = WriteFile(file, marker.data(), static_cast<DWORD>(marker.size()), &written, nullptr);
  CloseHandle(file);
  // A short write counts as a failed build too.
  return ok && written == marker.size() ? 1 : 0;
}

void ZVVMFinishBuild(void*) {
  std::lock_guard<std::mutex> hold(lock);
  ++finishCalls;
}
