// Type-information sessions over a list of libraries, and the classes they find: each class of
// the stand-in has functions, some of them external functions that declare a DLL.
#include <windows.h>

#include <map>
#include <memory>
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

struct StubFunction {
  std::u16string Name;
  std::u16string Library;  // empty: not an external function
};

// Numbers holds 0, 1, 2 and so on, one for each function and equal to its place in Functions. It
// exists so that ZVVMClassFunctions can hand out a ready array.
struct StubClass {
  std::u16string Name;
  std::vector<StubFunction> Functions;
  std::vector<std::uint32_t> Numbers;
};

struct StubSession {
  std::u16string ApplicationName;  // from the context it was made with
  std::vector<std::u16string> Libraries;
  bool Started = false;
};

// Guards the classes, the sessions and the last application name. It is not recursive.
std::mutex lock;
std::vector<StubClass>& classes() {
  static std::vector<StubClass> list;
  return list;
}
std::u16string& lastApplicationName() {
  static std::u16string name;
  return name;
}
// The live sessions. A pointer is looked up here before it is used as a session, since callers
// also pass owners that are something else.
std::set<void*>& sessions() {
  static std::set<void*> set;
  return set;
}

// Compares the whole names ordinally and ignores case; a null name matches nothing.
bool sameName(const std::u16string& a, const char16_t* b) {
  return b && CompareStringOrdinal(zv::wide(a.c_str()), -1, zv::wide(b), -1, TRUE) == CSTR_EQUAL;
}

// Expects the lock to be held. Null, a foreign pointer and a destroyed session give null.
StubSession* session(void* s) { return s && sessions().count(s) ? static_cast<StubSession*>(s) : nullptr; }

}  // namespace

// Lets ZVVMGetLibraryList try any owner. The list is copied under the lock; when the owner is no
// session, the answer is false and `libraries` is left alone.
bool SessionLibraries(void* s, std::vector<std::u16string>& libraries) {
  std::lock_guard<std::mutex> hold(lock);
  StubSession* found = session(s);
  if (found)
    libraries = found->Libraries;
  return found != nullptr;
}

void* ZVStubNewSession(const char16_t* libraries) {
  // Made before the lock is taken, because ZVVMCreateSession takes it as well.
  void* s = ZVVMCreateSession(nullptr, nullptr);
  std::u16string list = libraries ? libraries : u"";
  std::lock_guard<std::mutex> hold(lock);
  // Splits at semicolons and skips empty parts: "a.lib;;b.lib" gives two libraries.
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = std::min(list.find(u';', start), list.size());
    if (end > start)
      static_cast<StubSession*>(s)->Libraries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return s;
}

// A null class name forgets all classes. Names must match exactly here, while ZVVMFindClass
// ignores case: "Tool" and "tool" become two classes, and a search finds the one declared first.
void ZVStubDeclareFunction(const char16_t* className, const char16_t* function, const char16_t* library) {
  std::lock_guard<std::mutex> hold(lock);
  if (!className) {
    classes().clear();
    return;
  }
  StubClass* target = nullptr;
  for (StubClass& c : classes())
    if (c.Name == className)
      target = &c;
  if (!target) {
    classes().push_back(StubClass{className, {}, {}});
    target = &classes().back();
  }
  target->Functions.push_back(StubFunction{function ? function : u"", library ? library : u""});
  // The size is taken before the push, so the first function gets 0 and the second 1.
  target->Numbers.push_back(static_cast<std::uint32_t>(target->Numbers.size()));
}

void* ZVVMCreateSession(void*, void* context) {
  auto* s = new StubSession();
  const char16_t* name = context ? static_cast<ZVContextRecord*>(context)->ApplicationName : nullptr;
  s->ApplicationName = name ? name : u"";
  std::lock_guard<std::mutex> hold(lock);
  sessions().insert(s);
  // Kept apart from the session so that a test can still read it after the session is destroyed.
  lastApplicationName() = s->ApplicationName;
  return s;
}

// The pointer is good until the next session is created.
const char16_t* ZVStubLastSessionApplication() {
  std::lock_guard<std::mutex> hold(lock);
  return lastApplicationName().c_str();
}

void ZVVMSetOption(void*, std::int32_t) {}
void ZVVMAttachContext(void*, void*) {}
void ZVVMSessionSetContext(void*, void*, std::int32_t, std::int32_t) {}

// Replaces the earlier list. Null libraries leave it empty and still count as success; a null name
// keeps its place as an empty one.
std::int32_t ZVVMSetLibraryList(void* s, const char16_t* const* libraries, std::int32_t count, std::int32_t) {
  std::lock_guard<std::mutex> hold(lock);
  StubSession* found = session(s);
  if (!found)
    return 0;
  found->Libraries.clear();
  for (std::int32_t i = 0; libraries && i < count; ++i)
    found->Libraries.emplace_back(libraries[i] ? libraries[i] : u"");
  return 1;
}

std::int32_t ZVVMStartSession(void* s) {
  std::lock_guard<std::mutex> hold(lock);
  StubSession* found = session(s);
  if (found)
    found->Started = true;
  return found ? 1 : 0;
}

// A pointer that is not a live session is ignored, so destroying one twice in a row does no harm.
void ZVVMDestroySession(void* s) {
  std::lock_guard<std::mutex> hold(lock);
  if (StubSession* found = session(s)) {
    sessions().erase(s);
    delete found;
  }
}

// The session plays no part: all of them see the same declared classes. The answer is the class's
// position, and since 0 is a valid one, a miss gives 0xFFFFFFFF and error 1.
std::uint32_t ZVVMFindClass(void*, const char16_t* name, std::int32_t* error) {
  std::lock_guard<std::mutex> hold(lock);
  for (std::size_t i = 0; i < classes().size(); ++i)
    if (sameName(classes()[i].Name, name)) {
      if (error)
        *error = 0;
      return static_cast<std::uint32_t>(i);
    }
  if (error)
    *error = 1;
  return 0xFFFFFFFFu;
}

// The array belongs to the class, not to the caller, and may move when a test declares another
// function. A class number out of range, such as a miss from ZVVMFindClass, gives null and a count
// of 0.
const std::uint32_t* ZVVMClassFunctions(void*, std::uint32_t classNumber, std::int32_t, std::int32_t,
                                        std::int32_t* count) {
  std::lock_guard<std::mutex> hold(lock);
  if (count)
    *count = 0;
  if (classNumber >= classes().size())
    return nullptr;
  const StubClass& c = classes()[classNumber];
  if (count)
    *count = static_cast<std::int32_t>(c.Numbers.size());
  return c.Numbers.data();
}

// Takes a number from ZVVMClassFunctions, which is the place in Functions. The texts belong to the
// class and may move with the next declaration.
std::int32_t ZVVMFunctionInfo(void*, std::uint32_t classNumber, std::uint32_t function, const char16_t** name,
                              const char16_t** library) {
  std::lock_guard<std::mutex> hold(lock);
  if (classNumber >= classes().size() || function >= classes()[classNumber].Functions.size())
    return 0;
  const StubFunction& f = classes()[classNumber].Functions[function];
  if (name)
    *name = f.Name.c_str();
  // A null library is how the caller tells a function that is not external.
  if (library)
    *library = f.Library.empty() ? nullptr : f.Library.c_str();
  return 1;
}
