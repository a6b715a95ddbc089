// The deployed-information file of a Web Forms project on disk, written from the settings.
#pragma once

#include <string>
#include <string_view>

#include "WebFormDeployedInfo.h"

struct WebFormProjectSettings;

// The record a deployment of `settings` leaves, file times read now.
DeploymentSnapshot SnapshotOf(const WebFormProjectSettings& settings, std::u16string_view libraryList);

// Writes the record through a temporary file moved into place; false when it could not be
// written (the earlier file then stands), refused (read-only target) or `path` is empty.
bool WriteDeployedInfo(const std::u16string& path, const WebFormProjectSettings& settings,
                       std::u16string_view libraryList);

// Reads the file into `info`; true when it was read, parsed and has a root element.
bool ReadDeployedInfo(const std::u16string& path, WebFormDeployedInfo& info);
