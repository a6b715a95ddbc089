// The permission check reads text a person typed: any text must be answered with a status.
#include <cstddef>
#include <cstdint>
#include <string>

#include "PermissionXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  (void)CheckPermissionXmlText(u"SecurityPermission", text);
  (void)CheckPermissionXmlText(u"WebPermission", text);
  return 0;
}
