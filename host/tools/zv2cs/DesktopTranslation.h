// The translator's desktop mode: the project information says "Kind=WinForm".
#pragma once

#include <map>
#include <string>

// Writes the desktop translation into the build folder `folder` (ends with a backslash); the
// exit code: 0 done, 1 a file could not be written.
int TranslateDesktop(const std::wstring& folder, std::map<std::string, std::string>& values);
