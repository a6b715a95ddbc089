// The two texts of a host list's entry: "<name>|<path>" ("|" stands in no path).
#include <string_view>

#include "host/hostdev.h"

namespace {

constexpr std::size_t kChars = 260;

// Copies at most kChars - 1 characters; false when the text was cut.
bool copyCut(std::u16string_view text, char16_t* into) {
  const std::size_t n = text.copy(into, kChars - 1);
  into[n] = 0;
  return n == text.size();
}

}  // namespace

std::int32_t ZVDevSplitPath(const char16_t* entry, char16_t* first, char16_t* second) {
  if (!first || !second)
    return 0;
  const std::u16string_view text = entry ? entry : u"";
  const std::size_t bar = text.find(u'|');
  const std::u16string_view name = bar == std::u16string_view::npos ? std::u16string_view() : text.substr(0, bar);
  const std::u16string_view path = bar == std::u16string_view::npos ? text : text.substr(bar + 1);
  const bool whole = copyCut(name, first);
  return copyCut(path, second) && whole ? 1 : 0;
}
