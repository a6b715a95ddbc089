// The checks the desktop property pages make when they are applied, in their fixed order; each
// answers the string id of the first refusal, or 0 when the page may store its values.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/WinFrmVersion.h"

// A number typed into a page: decimal digits only, at most 2147483647; with `allowZero` false
// it must be above 0.
bool IsPageNumber(std::u16string_view text, bool allowZero) noexcept;
// A TCP port: a page number from 1 to 65535.
bool IsPortNumber(std::u16string_view text) noexcept;

using WinFrmVersionTexts = std::array<std::u16string_view, 4>;

// Views of four texts (a page's four version boxes); fewer than four view as empty.
WinFrmVersionTexts VersionTextViews(const std::vector<std::u16string>& texts) noexcept;
// The four numbers of texts that passed IsPageNumber.
WinFrmVersion VersionOfTexts(const WinFrmVersionTexts& texts) noexcept;

// Version page: product, file, then assembly version boxes.
int VersionPageRefusal(const WinFrmVersionTexts& product, const WinFrmVersionTexts& file,
                       const WinFrmVersionTexts& assembly) noexcept;

// Publish page, before anything is stored: the publish version boxes, then the FTP port when its
// box is enabled.
int PublishPageRefusal(const WinFrmVersionTexts& version, bool portEnabled, std::u16string_view port) noexcept;
// Publish page, after the location is stored: a new publish version must be greater than the
// last published one (an equal one is refused too).
bool PublishVersionAccepted(const WinFrmVersion& typed, const WinFrmVersion& lastPublished) noexcept;

// Install / Update page: the minimum version when the mandatory box is checked, then the update
// interval when its box is enabled.
int UpdatePageRefusal(bool mandatory, const WinFrmVersionTexts& minimum, bool intervalEnabled,
                      std::u16string_view interval) noexcept;
