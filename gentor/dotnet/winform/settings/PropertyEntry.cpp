/*
 * Frames an XML text with its key and character count, and takes it out again by that count.
 */
#include "PropertyEntry.h"

#include "zv/format.h"

namespace {

constexpr std::u16string_view kKey = u"PublishProperty";

}  // namespace

std::u16string FramePropertyEntry(std::u16string_view xml) {
  return std::u16string(kKey) + zv::format(u":%u\r\n", static_cast<unsigned>(xml.size())) + std::u16string(xml);
}

std::optional<std::u16string_view> PropertyEntryXml(std::u16string_view stream) {
  if (stream.substr(0, kKey.size()) != kKey)
    return std::nullopt;
  // The character after the key is the separator; it is not examined.
  std::size_t lineEnd = stream.find(u"\r\n", kKey.size());
  if (lineEnd == std::u16string_view::npos)
    return std::nullopt;
  // For "PublishProperty:4", CR LF and "<a/>", the line end is at 17, the text starts at 19 and 4
  // characters are available.
  std::size_t start = lineEnd + 2;
  std::size_t available = stream.size() - start;
  std::size_t i = kKey.size() + 1;
  std::size_t length = 0;
  bool digits = false;
  for (; i < stream.size() && stream[i] >= u'0' && stream[i] <= u'9'; ++i) {
    length = length * 10 + static_cast<std::size_t>(stream[i] - u'0');
    digits = true;
    // Checking after each digit stops a long number before it can overflow.
    if (length > available)
      return std::nullopt;  // the length runs past the stream's data
  }
  if (!digits)
    return std::nullopt;
  return stream.substr(start, length);
}
