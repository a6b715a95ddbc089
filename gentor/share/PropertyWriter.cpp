/*
 * Turns settings into property lines. The typed writers convert their value to text and hand it to
 * WritePropertyText, which sends key, colon, value and line end through WriteStreamText. Chaining
 * with && stops at the first piece that fails.
 */
#include "PropertyWriter.h"

#include "PropertyLine.h"
#include "zv/format.h"

bool WriteStreamText(ZVIGeneratorStream* stream, std::u16string_view text) {
  if (text.empty())
    return true;
  // The stream counts bytes, not characters: "ab" asks for 4, and a smaller written count is a
  // failure.
  auto bytes = static_cast<std::uint32_t>(text.size() * sizeof(char16_t));
  std::uint32_t written = 0;
  return stream->Write(text.data(), bytes, &written) == ZV_OK && written == bytes;
}

bool WritePropertyText(ZVIGeneratorStream* stream, std::u16string_view key, const char16_t* value) {
  return WriteStreamText(stream, key) && WriteStreamText(stream, u":") &&
         WriteStreamText(stream, PropertyLineText(value ? value : u"")) && WriteStreamText(stream, u"\r\n");
}

bool WritePropertyBool(ZVIGeneratorStream* stream, std::u16string_view key, std::int32_t value) {
  return WritePropertyText(stream, key, value == 1 ? u"1" : u"0");
}

bool WritePropertyInt(ZVIGeneratorStream* stream, std::u16string_view key, std::int32_t value) {
  return WritePropertyText(stream, key, zv::format(u"%d", value).c_str());
}

bool WritePropertyList(ZVIGeneratorStream* stream, std::u16string_view key, const std::vector<std::u16string>& items) {
  // Two items under key K give "K:2" and then two lines without a key.
  if (!WritePropertyInt(stream, key, static_cast<std::int32_t>(items.size())))
    return false;
  for (const std::u16string& item : items)
    if (!WriteStreamText(stream, PropertyLineText(item)) || !WriteStreamText(stream, u"\r\n"))
      return false;
  return true;
}
