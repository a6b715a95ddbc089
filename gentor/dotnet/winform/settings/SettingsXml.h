// The PublishProperty document: every project setting as XML. The full form is what the project
// stores; the publish form is what the publisher reads (no IDE-only settings, the FTP password
// in plain text, the deployed program's files in place of the project's).
#pragma once

#include <string>
#include <string_view>

#include "WinFrmProjectSettings.h"

class WinFrmEnvironment;

// The document text (declared UTF-16). `projectName` names the build's list of OLE DLLs, which
// the publish form lists with the Win32 libraries.
std::u16string WriteSettingsXml(bool fullForm, const WinFrmProjectSettings& settings, std::u16string_view projectName,
                                const WinFrmEnvironment& environment);

// Reads the full form into the settings: false, and nothing changed, when the text is not a
// well-formed document. Unknown elements are skipped, names compared without regard to case,
// missing elements leave their fields as they were, stored paths are made full against the
// settings' current ZVTargetFolder.
bool ReadSettingsXml(std::u16string_view text, WinFrmProjectSettings& settings, const WinFrmEnvironment& environment);

// The numeric value of a text as the readers take it: leading white space, an optional sign
// and the leading decimal digits; 0 when there are none.
std::int32_t XmlIntValue(std::u16string_view text) noexcept;
// True exactly for "true" in any case.
bool XmlBoolValue(std::u16string_view text) noexcept;
