// The text of the UI-state stream: the painter's chosen libraries and objects.
//
// The stream is a header "GENBC" with the body's length in characters as eight decimal digits
// and CR LF, then one line "L<tab>path" per library and "O<tab>name" per object, each ending in
// CR LF. The older header "GENUI" ends in one character instead of CR LF. Portable: the generator
// reads and writes the stream through the IDE, this only makes and takes apart its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct UIStateSelection {
  std::vector<std::u16string> Libraries;
  std::vector<std::u16string> Objects;
};

namespace uistate {

constexpr std::size_t kTagChars = 5;
constexpr std::size_t kLengthDigits = 8;
constexpr std::size_t kHeaderChars = 15;  // tag, digits, CR LF

// The body's length: each text's length plus 4 (tag, tab, CR LF).
std::uint32_t BodyLength(const UIStateSelection& selection);
// "GENBC%08d\r\n".
std::u16string Header(std::uint32_t bodyLength);
// All library lines, then all object lines.
std::u16string Body(const UIStateSelection& selection);
// Characters of the line end after the digits for a known tag (2 for "GENBC", 1 for "GENUI");
// 0 for any other tag.
std::size_t LineEndChars(std::u16string_view tag);
// The decimal number at the start of the digits; anything else, or a negative number, reads as 0.
std::uint32_t ParseLength(std::u16string_view digits);
// Lines beginning with "L" or "O" give a library or an object (text from the third character);
// a carriage return before the line feed is dropped; other lines are ignored.
UIStateSelection ParseBody(std::u16string_view body);

}  // namespace uistate
