// The stream entry loader on any stream text: the counted text lies inside the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TableEnvironment.h"
#include "settings/PropertyEntry.h"
#include "settings/SettingsXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string stream(reinterpret_cast<const char16_t*>(data), size / 2);
  std::optional<std::u16string_view> xml = PropertyEntryXml(stream);
  if (!xml)
    return 0;
  if (xml->data() < stream.data() || xml->data() + xml->size() > stream.data() + stream.size())
    std::abort();
  TableEnvironment env;
  WinFrmProjectSettings settings(u"C:\\p\\", u"a", env);
  ReadSettingsXml(*xml, settings, env);
  return 0;
}
