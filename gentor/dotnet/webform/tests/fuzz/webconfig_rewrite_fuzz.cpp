// The web.config and default.aspx rewrites on any text, with settings taken from the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "build/WebConfigRewrite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::u16string key, value;
  for (std::size_t i = 0; i < size && i < 64; ++i)
    (i % 2 ? value : key) += static_cast<char16_t>(data[i] | (i % 3 ? 0 : 0x100));
  RewriteWebConfigText(text, {{key, value}, {u"ZVTempDir", value}}, size % 2 == 0);
  RewriteDefaultPageText(text, {key, value});
  return 0;
}
