/*
 * Version parts are checked as text first and converted afterwards; the conversion has no digit or
 * overflow test and relies on that order.
 */
#include "VersionNumbers.h"

#include <limits>

namespace {
constexpr int GroupMessages[3] = {215, 217, 218};
}

bool IsVersionPart(std::u16string_view text) noexcept {
  if (text.empty())
    return false;
  std::int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9')
      return false;
    value = value * 10 + (c - u'0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is;
    // 2147483648 fails at its last digit.
    if (value > std::numeric_limits<std::int32_t>::max())
      return false;
  }
  return true;
}

int VersionRefusalMessage(const VersionTexts& texts) noexcept {
  for (size_t group = 0; group < texts.size(); ++group)
    for (std::u16string_view part : texts[group])
      if (!IsVersionPart(part))
        return GroupMessages[group];
  return 0;
}

std::int32_t VersionPartValue(std::u16string_view text) noexcept {
  std::int32_t value = 0;
  for (char16_t c : text)
    value = value * 10 + (c - u'0');
  return value;
}
