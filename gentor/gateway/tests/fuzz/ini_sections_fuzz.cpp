// A gateway ini file is any file the user names: every byte sequence must scan, in any blocks.
#include <cstddef>
#include <cstdint>

#include "IniSections.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IniSectionScanner scanner;
  std::size_t block = size ? data[0] % 7 + 1 : 1;
  for (std::size_t at = 0; at < size; at += block)
    scanner.Feed(data + at, size - at < block ? size - at : block);
  return 0;
}
