// Text rules of the desktop property pages: the output path completed on leaving its box, the
// version histories, the list choices and their stored values, the certificate summary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/WinFrmProjectSettings.h"

// The output path as the General page completes it against the target's folder text (which ends
// with a backslash): a UNC path ("\\" and at least one more character) and a drive path ("X:\"
// and at least one more character) stay as typed (none); a relative text, blanks trimmed, is
// appended to the folder without a leading backslash. An empty or blank-only text: none.
std::optional<std::u16string> CompleteOutputPath(std::u16string_view typed, std::u16string_view folderText);

// A Version page history, most recent first: a text not yet in it (compared without case) goes
// to the top; true when the history changed. Empty texts are not kept.
bool PushHistoryEntry(std::vector<std::u16string>& history, const std::u16string& text);

// The update interval units in list order, and the position of a stored unit (without case);
// -1 when it is none of them.
extern const char16_t* const kWinFrmFrequencyUnits[3];
int FrequencyUnitIndex(std::u16string_view unit) noexcept;

// The Security page's lists: the shown text and the stored value of each choice.
std::int32_t ManifestModeOfText(std::u16string_view shown) noexcept;  // 1 embedded, 2 external, else 0
const char16_t* ManifestText(std::int32_t mode) noexcept;
const char16_t* ExecutionLevelOfText(std::u16string_view shown) noexcept;  // the stored value
const char16_t* ExecutionLevelText(std::u16string_view stored) noexcept;   // the shown text

// The Resource Files page's publish types: "Include" (0) and "Data file" (1).
extern const char16_t* const kWinFrmPublishTypes[2];
std::int32_t PublishTypeOfText(std::u16string_view shown) noexcept;  // 0 when it is neither
const char16_t* PublishTypeText(std::int32_t status) noexcept;       // "Include" unless 1

// The Sign page's summary of a certificate: issued to, issued by, purpose, expiration and start,
// one "label: value" line each, CR LF after every line; the hash is not shown.
std::u16string FormatCertificate(const WinFrmCertificate& certificate);
