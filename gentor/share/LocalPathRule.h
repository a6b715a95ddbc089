// The rule for a full local folder path: a drive letter, a colon, and names separated by single
// backslashes, none beginning or ending with a blank or holding \ / : * ? " < > |.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Characters a tested path may hold, terminator excluded.
constexpr std::size_t kLocalPathChars = 259;

// The path as the caller's buffer should hold it when it is valid: trimmed of blanks (U+0020)
// and without a closing backslash; the empty text for an empty or blank path when `allowEmpty`.
// None when the path is invalid (a trimmed path longer than kLocalPathChars included).
std::optional<std::u16string> CheckLocalFullPath(std::u16string_view path, bool allowEmpty);
