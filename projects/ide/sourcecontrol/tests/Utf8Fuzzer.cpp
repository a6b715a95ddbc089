// Text from Subversion (messages, paths, cached credentials) arrives as UTF-8 of any quality.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u16string text = vcs::fromUtf8(bytes);
  // Whatever came in, the round trip through UTF-8 is stable from the first conversion on.
  std::string utf8 = vcs::toUtf8(text);
  if (vcs::fromUtf8(utf8) != text)
    std::abort();
  return 0;
}
