// The translator's desktop mode: the project information says "Kind=WinForm".
#pragma once

#include <map>
#include <string>

// Writes the desktop translation into the build folder `folder` (ends with a backslash); the
// exit code: 0 done, 1 a file could not be written.
int TranslateDesktop(const std::wstring& folder, std::map<std::string, std::string>& values);

// The translator's log.txt: UTF-16 little-endian after a byte-order mark; no finding, or one
// record when ZV_TOOL_ZV2CS_FINDING names an unsupported feature.
std::string TranslatorLog();
