/*
 * Loads the connector library once per process and looks up its exports by name. Names that are
 * not found are gathered in missing, which the Session fixture checks before each test.
 */
#include "Bridge.h"

#include <dlfcn.h>

#include <stdexcept>

const Bridge& Bridge::get() {
  static const Bridge bridge = [] {
    Bridge b;
    b.handle = dlopen(VCSBRIDGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!b.handle)
      throw std::runtime_error(dlerror());
#define VCS_RESOLVE(name)                                                \
  b.name = reinterpret_cast<decltype(b.name)>(dlsym(b.handle, #name));   \
  if (!b.name)                                                           \
    b.missing += #name " ";
    VCS_EXPORTS(VCS_RESOLVE)
#undef VCS_RESOLVE
    return b;
  }();
  return bridge;
}

const char* Bridge::path() { return VCSBRIDGE_LIBRARY; }

std::u16string lastError(SvnSessionHandle session) {
  const Bridge& b = Bridge::get();
  // Asks for the length first, then for the text. Starting at -1 turns a length that was never set
  // into an empty string.
  int32_t length = -1;
  b.GetLastErrorStr(session, nullptr, &length);
  std::u16string text(static_cast<size_t>(length < 0 ? 0 : length), u'\0');
  b.GetLastErrorStr(session, text.data(), &length);
  return text;
}
