// The web.config settings as the project's stored settings hold them: a "WebConfigSettings"
// count line, then that many "key:value" lines. Stored pairs replace the values of settings of
// the same key (keys compare without regard to case) or are added after them; the keys the
// system sets itself and the hidden system settings are skipped. Keys and values are kept whole.
#pragma once

#include <vector>

#include "PropertyReader.h"
#include "build/WebConfigRewrite.h"

// False when the count or a pair cannot be read; the pairs read until then are merged.
bool ReadStoredConfigSettings(PropertyReader& reader, std::vector<WebConfigSetting>& settings);
