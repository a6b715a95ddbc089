/*
 * Checks each character against ASCII ranges, so an accented letter is refused whatever the
 * locale.
 */
#include "WebAppName.h"

bool IsAcceptableWebAppName(std::u16string_view name) noexcept {
  if (name.empty())
    return false;
  for (char16_t c : name)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-'))
      return false;
  return true;
}
