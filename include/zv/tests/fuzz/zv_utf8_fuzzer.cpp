// UTF-8 arrives from files, Subversion and the network in any quality.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "zv/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u16string text = zv::WideFromUtf8(bytes);
  // Decoding never grows the text beyond one unit per byte.
  if (text.size() > size)
    std::abort();
  // Whatever came in, the round trip through UTF-8 is stable from the first conversion on, and a
  // valid input comes back byte for byte.
  std::string utf8 = zv::Utf8FromWide(text);
  if (zv::WideFromUtf8(utf8) != text || !zv::Utf8IsValid(utf8))
    std::abort();
  if (zv::Utf8IsValid(bytes) && utf8 != bytes)
    std::abort();
  return 0;
}
