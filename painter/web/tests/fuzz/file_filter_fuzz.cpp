// A filter text comes from the IDE's editor: any units, within their length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FileFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  DialogFilter(text.data(), text.size());
  return 0;
}
