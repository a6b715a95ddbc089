// The desktop target's one entry of the project property stream:
//   "PublishProperty" ":" <number of characters of the XML, decimal> CR LF <the XML text>
// Nothing follows the XML text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The entry for a document text.
std::u16string FramePropertyEntry(std::u16string_view xml);

// The XML text of a stream's entry; none when the text does not begin with the key, holds no
// CR LF, has no length, or when the length runs past the end of the text.
std::optional<std::u16string_view> PropertyEntryXml(std::u16string_view stream);
