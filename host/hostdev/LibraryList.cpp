// The current target's library list, as the stand-in IDE set it.
#include <mutex>
#include <string>

#include "host/hostdev.h"
#include "host/hostshared.h"
#include "hostdevControl.h"

namespace {

std::mutex lock;
bool hasList = false;
std::u16string& list() {
  static std::u16string text;
  return text;
}

}  // namespace

void ZVStubSetLibraryList(const char16_t* text) {
  std::lock_guard<std::mutex> hold(lock);
  hasList = text != nullptr;
  list() = text ? text : u"";
}

// The pool of this stand-in is the host heap, so the caller's ZVPoolFree is its ZVMemFree.
const char16_t* ZVDevGetLibraryList(ZVSession*, void*, ZVSessionProject*) {
  std::lock_guard<std::mutex> hold(lock);
  if (!hasList)
    return nullptr;
  auto* copy = static_cast<char16_t*>(ZVMemAlloc(static_cast<std::uint32_t>((list().size() + 1) * sizeof(char16_t))));
  if (copy)
    list().copy(copy, list().size()), copy[list().size()] = 0;
  return copy;
}
