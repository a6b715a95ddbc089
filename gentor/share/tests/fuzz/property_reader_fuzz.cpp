// The property stream reader on arbitrary stored text: every key kind in the Web Forms order.
#include <cstddef>
#include <cstdint>
#include <string>

#include "PropertyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  PropertyReader r(text);
  std::u16string value;
  std::int32_t number = 0;
  std::vector<std::u16string> items;
  for (int round = 0; round < 4; ++round) {
    r.Text(u"VirtualDirectoryName", value);
    r.Bool(u"UseIISDefaultDirectory", number);
    r.List(u"ResourceFiles", items);
    if (r.Int(u"WebConfigSettings", number))
      for (std::int32_t i = 0; i < number && r.Line(value); ++i) {
      }
    r.Line(value);
  }
  return 0;
}
