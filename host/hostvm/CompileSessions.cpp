// Compile sessions of the stand-in: an entry imports when its library holds it and compiles
// unless a test said otherwise; every step is recorded for the tests.
#include <windows.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "QuillonNames.h"
#include "host/hostlibrary.h"
#include "host/hostvmcompile.h"
#include "hostsharedControl.h"
#include "hostvmControl.h"
#include "zv/wtext.h"

namespace {

// errorTexts points into the strings of errors, so the two must be cleared and rebuilt together.
struct CompileSession {
  std::vector<std::u16string> libraries;
  std::vector<std::u16string> errors;
  std::vector<const char16_t*> errorTexts;
};

// Guards the failures, the locked libraries and the event text. It is not recursive, so record
// must not be called while it is held.
std::mutex lock;
std::map<std::u16string, bool>& failures() {  // lower-case entry -> fatal
  static std::map<std::u16string, bool> map;
  return map;
}
std::set<std::u16string>& locked() {
  static std::set<std::u16string> set;
  return set;
}
std::u16string& events() {
  static std::u16string text;
  return text;
}
// The copy handed to the caller. It keeps the returned pointer good while events goes on growing
// or is cleared; the next ZVStubCompileEvents call replaces it.
std::u16string& eventsAnswer() {
  static std::u16string text;
  return text;
}
bool allowSessions = true;

// Folds A to Z only and leaves other characters alone; null becomes an empty string.
std::u16string lower(const char16_t* text) {
  std::u16string copy = text ? text : u"";
  for (char16_t& c : copy)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  return copy;
}

void record(const std::u16string& event) {
  std::lock_guard<std::mutex> hold(lock);
  events() += event + u"\n";
}

// ZVLibFindEntry answers 0 for an entry that is there. The library is closed again whatever the
// search says.
bool libraryHolds(const char16_t* path, const char16_t* entry) {
  void* library = ZVLibOpen(nullptr, path, ZVLibOpenRead);
  if (!library)
    return false;
  const bool found = ZVLibFindEntry(library, entry) == 0;
  ZVLibClose(library);
  return found;
}

// The source an entry holds: the stand-in library keeps each entry as a file of UTF-16 text
// beside the library.
std::u16string entryText(const char16_t* path, const char16_t* entry) {
  if (!path || !entry)
    return {};
  // Entry "w_main" of "app.lib" is looked for as "app.lib.entries\w_main".
  const std::wstring file = zv::wstring(path) + L".entries\\" + zv::wstring(entry);
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return {};
  std::u16string text;
  char16_t buffer[4096];
  DWORD read = 0;
  // At the end of the file ReadFile succeeds with zero bytes, which ends the loop. The division
  // turns bytes into UTF-16 units and drops an odd last byte.
  while (ReadFile(handle, buffer, sizeof(buffer), &read, nullptr) && read >= sizeof(char16_t))
    text.append(buffer, read / sizeof(char16_t));
  CloseHandle(handle);
  return text;
}

}  // namespace

void ZVStubRecordCompileEvent(const char16_t* event) { record(event ? event : u""); }

void* ZVVMOpenSession(void*, void*, const char16_t* const* libraries, std::int32_t count, void*, void*, void*,
                      std::int32_t* status) {
  // Set to 0 up front so that each refusal below reports it; 1 follows only once the session is
  // made.
  if (status)
    *status = 0;
  if (!allowSessions || !libraries || count < 1)
    return nullptr;
  auto* session = new CompileSession();
  // A null name still takes a place, so that positions match the caller's array.
  for (std::int32_t i = 0; i < count; ++i)
    session->libraries.emplace_back(libraries[i] ? libraries[i] : u"");
  if (status)
    *status = 1;
  record(u"open");
  return session;
}

void ZVVMStartGenSession(void* session) {
  if (session)
    record(u"start");
}

// Answers the position in the list given at opening, which ZVVMIsLibraryLocked takes as its index.
// Case is ignored for A to Z, and the first of two equal names wins.
std::uint32_t ZVVMFindLibrary(void* session, const char16_t* path, const char16_t*) {
  auto* open = static_cast<CompileSession*>(session);
  if (!open)
    return ZVVMLibraryNotFound;
  for (std::size_t i = 0; i < open->libraries.size(); ++i)
    if (lower(open->libraries[i].c_str()) == lower(path))
      return static_cast<std::uint32_t>(i);
  return ZVVMLibraryNotFound;
}

// An index outside the session's list, or no session, counts as not locked.
std::int32_t ZVVMIsLibraryLocked(void* session, std::uint32_t index) {
  auto* open = static_cast<CompileSession*>(session);
  if (!open || index >= open->libraries.size())
    return 0;
  std::lock_guard<std::mutex> hold(lock);
  return locked().count(lower(open->libraries[index].c_str())) ? 1 : 0;
}

// Only an import that succeeds is recorded as an event.
std::int32_t ZVVMImportEntry(void* session, const char16_t* path, const char16_t* entry, std::int32_t) {
  if (!session || !libraryHolds(path, entry))
    return 0;
  record(u"import " + std::u16string(entry));
  return 1;
}

std::int32_t ZVVMCompileEntry(void* session, const char16_t* path, const char16_t* entry) {
  auto* open = static_cast<CompileSession*>(session);
  if (!open)
    return 0;
  // Results of the previous compile go first, so a compile that succeeds leaves no errors and
  // errorTexts keeps no pointers into freed strings.
  open->errors.clear();
  open->errorTexts.clear();
  bool fails = !libraryHolds(path, entry);
  bool fatal = false;
  {
    // The lock is held for this block only, because record below takes it again.
    std::lock_guard<std::mutex> hold(lock);
    auto found = failures().find(lower(entry));
    if (found != failures().end()) {
      fails = true;
      fatal = found->second;
    }
  }
  // As the compiler would: a declared name that is not an identifier fails the compile.
  const std::vector<std::u16string> refused = fails ? std::vector<std::u16string>() : UndeclarableNames(entryText(path, entry));
  fails = fails || !refused.empty();
  record(u"compile " + std::u16string(entry ? entry : u"") + (fails ? u" failed" : u" ok"));
  if (!fails)
    return 1;
  // The names are checked only when nothing else failed, so a filled list is the sole cause and
  // takes the place of the general message.
  if (!refused.empty())
    open->errors = refused;
  else
    open->errors.push_back(u"(1): Error C0001: " + std::u16string(entry ? entry : u"") + u" does not compile");
  // Comes last, after the entry's source has been read and the failure recorded.
  if (fatal)
    ZVStubRemoveLibraryEntry(path, entry);
  return 0;
}

void ZVVMCloseSession(void* session) {
  if (!session)
    return;
  record(u"close");
  delete static_cast<CompileSession*>(session);
}

// Rebuilds the pointer list on each call. List and texts belong to the session: they last until
// the next compile or close, and the list itself until the next call here.
const char16_t* const* ZVStubSessionCompileErrors(void* session, std::int32_t* count) {
  auto* open = static_cast<CompileSession*>(session);
  if (count)
    *count = 0;
  if (!open)
    return nullptr;
  open->errorTexts.clear();
  for (const std::u16string& error : open->errors)
    open->errorTexts.push_back(error.c_str());
  if (count)
    *count = static_cast<std::int32_t>(open->errorTexts.size());
  return open->errorTexts.data();
}

// A null entry forgets all failures. The key is the entry name alone, so the failure holds in
// whichever library the entry is compiled; naming it again replaces its fatal flag.
void ZVStubFailCompileOf(const char16_t* entry, std::int32_t fatal) {
  std::lock_guard<std::mutex> hold(lock);
  if (!entry)
    failures().clear();
  else
    failures()[lower(entry)] = fatal != 0;
}

// A null library unlocks them all.
void ZVStubLockLibrary(const char16_t* library) {
  std::lock_guard<std::mutex> hold(lock);
  if (!library)
    locked().clear();
  else
    locked().insert(lower(library));
}

void ZVStubAllowCompileSessions(std::int32_t allow) { allowSessions = allow != 0; }

// Answers one event per line in the order recorded, for example "open\nstart\nclose\n". With
// `clear` set, the next call shows only what came after this one.
const char16_t* ZVStubCompileEvents(std::int32_t clear) {
  std::lock_guard<std::mutex> hold(lock);
  eventsAnswer() = events();
  if (clear)
    events().clear();
  return eventsAnswer().c_str();
}
