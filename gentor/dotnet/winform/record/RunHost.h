// Running a deployed program that is not fully trusted: a copy of the host stub beside the
// executable, and its configuration naming the program, its start folder and its permissions.
#pragma once

#include <string>
#include <vector>

#include "settings/WinFrmProjectSettings.h"

// "my.app.exe" gives "my.app.DotNETHost.exe": the path cut after its last "." (at most 259
// characters of it); a path without "." gets the name appended.
std::u16string HostStubPath(const std::u16string& executable);

// The configuration's text (UTF-8 declared; CR LF line ends). Values are escaped; a permission
// detail that is not one well-formed element is left out, so no project text can change the
// document's structure.
std::u16string HostStubConfigText(const std::u16string& executable, const std::u16string& startIn,
                                  const std::vector<WinFrmPermission>& permissions);
