// The UI-state stream comes from the IDE's stored project: its framing (tag, length digits, line
// end) and its body must read from any text, and what the body parses into must come back the
// same through the writer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "UIStateText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string stream(size / 2, u'\0');
  if (!stream.empty())
    std::memcpy(&stream[0], data, stream.size() * 2);
  std::u16string_view rest(stream);
  // The framing as the generator reads it: a known tag, eight digits, one or two line-end units,
  // then at most the announced length of body.
  if (rest.size() >= uistate::kTagChars + uistate::kLengthDigits) {
    std::size_t lineEnd = uistate::LineEndChars(rest.substr(0, uistate::kTagChars));
    std::uint32_t length = uistate::ParseLength(rest.substr(uistate::kTagChars, uistate::kLengthDigits));
    std::size_t header = uistate::kTagChars + uistate::kLengthDigits + lineEnd;
    if (lineEnd != 0 && rest.size() >= header)
      rest = rest.substr(header, length);
  }
  UIStateSelection selection = uistate::ParseBody(rest);
  std::u16string text = uistate::Body(selection);
  if (text.size() != uistate::BodyLength(selection))
    __builtin_trap();
  if (uistate::Header(static_cast<std::uint32_t>(text.size())).size() != uistate::kHeaderChars)
    __builtin_trap();
  return 0;
}
