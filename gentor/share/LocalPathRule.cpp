/*
 * Trims a path, checks its drive prefix and then tests it name by name, answering the normalised
 * text, or none at the first rule it breaks.
 */
#include "LocalPathRule.h"

namespace {

constexpr std::u16string_view kForbidden = u"\\/:*?\"<>|";

bool isAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool validName(std::u16string_view name) {
  if (!name.empty() && (name.front() == u' ' || name.back() == u' '))
    return false;
  return name.find_first_of(kForbidden) == std::u16string_view::npos;
}

}  // namespace

std::optional<std::u16string> CheckLocalFullPath(std::u16string_view path, bool allowEmpty) {
  if (path.empty())
    return allowEmpty ? std::optional<std::u16string>(u"") : std::nullopt;
  std::size_t first = path.find_first_not_of(u' ');
  if (first == std::u16string_view::npos)
    return allowEmpty ? std::optional<std::u16string>(u"") : std::nullopt;
  std::u16string_view text = path.substr(first, path.find_last_not_of(u' ') - first + 1);
  // The length is tested before the closing backslash goes, so 260 characters ending in one are
  // refused although 259 would remain.
  if (text.size() > kLocalPathChars)
    return std::nullopt;
  if (text.size() < 2 || text.find(u"\\\\") != std::u16string_view::npos || !isAsciiLetter(text[0]) ||
      text[1] != u':')
    return std::nullopt;
  // At most one backslash can be here, as doubled ones were refused above. "C:\" becomes "C:" and
  // returns at the next test, while "C:a" fails the one after.
  if (text.back() == u'\\')
    text.remove_suffix(1);
  if (text.size() == 2)
    return std::u16string(text);
  if (text.size() == 3 || text[2] != u'\\')
    return std::nullopt;
  std::u16string_view rest = text.substr(3);
  for (std::size_t start = 0;;) {
    std::size_t end = rest.find(u'\\', start);
    if (!validName(rest.substr(start, end == std::u16string_view::npos ? end : end - start)))
      return std::nullopt;
    if (end == std::u16string_view::npos)
      break;
    start = end + 1;
  }
  return std::u16string(text);
}
