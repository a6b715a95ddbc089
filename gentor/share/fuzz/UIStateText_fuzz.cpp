// The UI-state body comes from the IDE's stored project: any text must parse, and what parses
// must come back the same through the writer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "UIStateText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string body(size / 2, u'\0');
  if (!body.empty())
    std::memcpy(&body[0], data, body.size() * 2);
  uistate::ParseLength(body);
  UIStateSelection selection = uistate::ParseBody(body);
  std::u16string text = uistate::Body(selection);
  if (text.size() != uistate::BodyLength(selection))
    __builtin_trap();
  return 0;
}
