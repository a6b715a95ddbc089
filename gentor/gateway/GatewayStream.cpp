/*
 * Turns settings into keyed lines of the project stream and reads them back. StreamLine writes one
 * line; ReadGatewayStream cuts the text into lines and matches each with the same kKeys table, so
 * both directions agree on the keys.
 */
#include "GatewayStream.h"

#include <cstring>

namespace {

// Indexed by GatewaySetting, so the order must be that of the enumeration.
constexpr std::u16string_view kKeys[kGatewaySettingCount] = {
    u"FUNC:", u"FILENAME:", u"PAGETITLE:", u"PAGESTYLE:", u"METHOD:",
    u"LINKTEXT:", u"INTERFACE:", u"URLPATH:", u"INIFILE:", u"SECTION:"};

bool startsWith(std::u16string_view line, std::u16string_view key) noexcept {
  return line.size() >= key.size() && line.compare(0, key.size(), key) == 0;
}

// The line without the blanks that indent it.
std::u16string_view unindented(std::u16string_view line) noexcept {
  std::size_t start = line.find_first_not_of(u" \t");
  return start == std::u16string_view::npos ? std::u16string_view() : line.substr(start);
}

}  // namespace

std::u16string_view StreamKey(GatewaySetting setting) noexcept { return kKeys[index(setting)]; }

std::u16string StreamLine(GatewaySetting setting, std::u16string_view text) {
  std::u16string line(StreamKey(setting));
  line += text;
  line += u"\r\n";
  return line;
}

std::optional<GatewayStreamValues> ReadGatewayStream(const void* bytes, std::size_t count) {
  if (count % sizeof(char16_t) != 0 || (count && !bytes))
    return std::nullopt;
  std::u16string text(count / sizeof(char16_t), u'\0');
  if (count)
    std::memcpy(text.data(), bytes, count);

  GatewayStreamValues values;
  // Whatever comes before the first "FUNC:" is skipped, even on that key's own line.
  std::size_t start = text.find(StreamKey(GatewaySetting::FunctionName));
  // With no "FUNC:" `start` is npos, above any size, so the loop is skipped and the result holds
  // no value. A last line without a line feed sets `end` to the size and the next `start` one past
  // it, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos)
      end = text.size();
    std::u16string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == u'\r')
      line.remove_suffix(1);
    line = unindented(line);
    for (std::size_t i = 0; i < kGatewaySettingCount; ++i) {
      if (!startsWith(line, kKeys[i]))
        continue;
      std::u16string_view value = line.substr(kKeys[i].size());
      if (!value.empty() || i == index(GatewaySetting::FunctionName))
        values[i] = std::u16string(value);
      // Every key ends in its only colon, so no key begins another and the first match is the
      // right one.
      break;
    }
    start = end + 1;
  }
  return values;
}
