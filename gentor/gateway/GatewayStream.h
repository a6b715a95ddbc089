// The gateway project's settings in the IDE's project stream: UTF-16 text without byte-order
// mark, one line per setting, the key, its text and CR LF, in GatewaySetting order.
//
// Reading starts at the first "FUNC:" of the text (what comes before it, on its line too, is
// skipped); from there each line that begins with a key, after any blanks, sets that setting.
// Keys count only at the start of a line, so a text that holds another key's text reloads into
// its own setting. An empty FUNC value empties the function name; an
// empty value of any other key keeps the setting as it was. A text holding a line end is saved
// with it and reloads only up to it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "GatewaySettings.h"

// One stored line of a setting, CR LF included.
std::u16string StreamLine(GatewaySetting setting, std::u16string_view text);

// What a stream sets: for each setting its new text, or none to keep the current one.
using GatewayStreamValues = std::array<std::optional<std::u16string>, kGatewaySettingCount>;

// The settings read from the stream's bytes; none when the bytes are no UTF-16 text (an odd
// count).
std::optional<GatewayStreamValues> ReadGatewayStream(const void* bytes, std::size_t count);
