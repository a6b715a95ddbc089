// The text the IDE shows as the proxy project's status: its settings, the selected services and
// ports, and the messages of the last build. The text grows as needed; the message part keeps to
// a room of 266 characters per selected entry plus 2048 and ends with "..." where an item no
// longer fits.
#pragma once

#include <string>

#include "ProxyProject.h"
#include "ZVGStringList.h"

std::u16string BuildStatusReport(const ZVGWPGServerInfo& info, ZVGWPGSelectionList& selection,
                                 const ZVGStringList& messages);
