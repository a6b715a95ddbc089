// The stored web.config settings read from any stream text, merged into settings of their own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/StoredConfigSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  std::vector<WebConfigSetting> settings = {{u"ZVTempDir", u"c:\\temp"}, {u"mine", u"1"}};
  PropertyReader reader(text);
  ReadStoredConfigSettings(reader, settings);
  return 0;
}
