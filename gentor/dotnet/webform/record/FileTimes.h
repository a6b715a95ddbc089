// File times as the deployed-information record keeps them: UTC calendar fields to the second.
#pragma once

#include <optional>
#include <string>

#include "WebFormDeployedInfo.h"

// The file's last-write time; a path ending with a backslash is opened as a folder. None when
// it cannot be opened (missing, locked) or the time cannot be converted.
std::optional<RecordTime> FileWriteTime(const std::u16string& path);
