/*
 * Judges the texts typed into the property pages without touching a window or a setting. The
 * refusal functions walk their groups in a fixed order and stop at the first bad one, whose string
 * id they return. They rest on IsPageNumber, which puts the digit and range rules on one text.
 * Conversion to numbers is a separate step, meant for texts that have already passed.
 */
#include "PageChecks.h"

#include "common/pages/VersionNumbers.h"
#include "PageStrings.h"

bool IsPageNumber(std::u16string_view text, bool allowZero) noexcept {
  // The order matters: the value is taken only from a text that IsVersionPart has accepted.
  return IsVersionPart(text) && (allowZero || VersionPartValue(text) > 0);
}

bool IsPortNumber(std::u16string_view text) noexcept {
  // 65535 passes; 0 and 65536 are refused.
  return IsPageNumber(text, false) && VersionPartValue(text) <= 65535;
}

namespace {

bool allNumbers(const WinFrmVersionTexts& texts) noexcept {
  for (std::u16string_view text : texts)
    if (!IsPageNumber(text, true))
      return false;
  return true;
}

}  // namespace

// The views point into `texts`, so that vector must outlive them and stay unchanged while they are
// used. Entries past the fourth are ignored.
WinFrmVersionTexts VersionTextViews(const std::vector<std::u16string>& texts) noexcept {
  WinFrmVersionTexts views{};
  for (std::size_t i = 0; i < views.size() && i < texts.size(); ++i)
    views[i] = texts[i];
  return views;
}

WinFrmVersion VersionOfTexts(const WinFrmVersionTexts& t) noexcept {
  // An accepted part is at most 2147483647, so the cast to 32 bits loses nothing.
  auto value = [](std::u16string_view text) { return static_cast<std::uint32_t>(VersionPartValue(text)); };
  return {value(t[0]), value(t[1]), value(t[2]), value(t[3])};
}

int VersionPageRefusal(const WinFrmVersionTexts& product, const WinFrmVersionTexts& file,
                       const WinFrmVersionTexts& assembly) noexcept {
  const std::pair<const WinFrmVersionTexts*, int> groups[] = {{&product, WINFRM_IDS_PRODUCT_VERSION_NUMBER},
                                                              {&file, WINFRM_IDS_FILE_VERSION_NUMBER},
                                                              {&assembly, WINFRM_IDS_ASSEMBLY_VERSION_NUMBER}};
  // With bad texts in both the file and the assembly group, only the file message is returned.
  for (const auto& [texts, message] : groups)
    if (!allNumbers(*texts))
      return message;
  return 0;
}

int PublishPageRefusal(const WinFrmVersionTexts& version, bool portEnabled, std::u16string_view port) noexcept {
  if (!allNumbers(version))
    return WINFRM_IDS_PUBLISH_VERSION_NUMBER;
  // The text of a disabled port box is not checked, so leftover text there cannot block the page.
  if (portEnabled && !IsPortNumber(port))
    return WINFRM_IDS_FTP_PORT_NUMBER;
  return 0;
}

bool PublishVersionAccepted(const WinFrmVersion& typed, const WinFrmVersion& lastPublished) noexcept {
  return IsVersionGreater(typed, lastPublished);
}

int UpdatePageRefusal(bool mandatory, const WinFrmVersionTexts& minimum, bool intervalEnabled,
                      std::u16string_view interval) noexcept {
  if (mandatory && !allNumbers(minimum))
    return WINFRM_IDS_UPDATE_MIN_VERSION_NUMBER;
  // The interval must be above 0, while the parts of the minimum version may be 0.
  if (intervalEnabled && !IsPageNumber(interval, false))
    return WINFRM_IDS_UPDATE_INTERVAL_NUMBER;
  return 0;
}
