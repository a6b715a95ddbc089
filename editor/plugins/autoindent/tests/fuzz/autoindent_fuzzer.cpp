// Fuzz target: the indenter's rules over arbitrary line pairs, indent units and tab widths.
#include "quillon_indenter.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4)
    return 0;
  const int32_t unit = static_cast<int8_t>(data[0]), tabWidth = static_cast<int8_t>(data[1]);
  const size_t split = data[2] | (data[3] << 8);
  std::vector<char16_t> text((size - 4) / 2);
  if (!text.empty())
    std::memcpy(text.data(), data + 4, text.size() * 2);
  const size_t cut = text.empty() ? 0 : split % (text.size() + 1);
  // Each line in a buffer of its own size, so that any read past its end is caught.
  std::vector<char16_t> previous(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut));
  std::vector<char16_t> current(text.begin() + static_cast<std::ptrdiff_t>(cut), text.end());
  wedit::indentDelta({previous.data(), previous.size()}, {current.data(), current.size()}, unit, tabWidth);
  wedit::outdentNow({current.data(), current.size()});
  return 0;
}
