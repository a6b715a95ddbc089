// The deployed-information file of a desktop project on disk: UTF-8 XML.
#pragma once

#include <string>

#include "WinFrmDeployedInfo.h"

// Writes the record of a deployment that has just ended (the time is now, UTC); false when the
// file could not be written (the previous file then stays whole).
bool WriteDeployedInfoFile(const std::u16string& path, const WinFrmProjectSettings& settings,
                           const std::u16string& libraryList);
// Fills a fresh record from the file; false when the file cannot be read or is not XML.
bool ReadDeployedInfoFile(const std::u16string& path, WinFrmDeployedInfo& info);
