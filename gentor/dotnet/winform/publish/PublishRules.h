// The rules of publishing a desktop program that need no window: the publisher's command line,
// the publish page name, where a publication may go, and the version step after a success.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/WinFrmProjectSettings.h"

// " "<settings file>"  "<log file>"": the publisher's argument text.
std::u16string PublisherArguments(const std::u16string& settingsFile, const std::u16string& logFile);

// A page name ending in ".htm" or ".html" (any case) after at least one other character.
bool IsPublishPageName(const std::u16string& name) noexcept;

// Whether a publish folder lies inside (or is) the output folder: refused, because clearing the
// output folder's publication would remove the new one.
bool PublishFolderInsideOutput(const std::u16string& publishFolder, const std::u16string& outputFolder) noexcept;

// After a successful publication: the last published version is the published one, and with
// auto-increment the next publish version's revision goes up by one. True when the settings
// changed in a way the project must save (an increment, or a new last published version).
bool AdvancePublishVersion(WinFrmProjectSettings& settings) noexcept;

// The publisher's log lines reported as errors: each line (cut to 1023 characters) holding more
// than one character, in order.
std::vector<std::u16string> PublisherLogErrors(std::u16string_view log);
