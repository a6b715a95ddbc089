// Writers of the project property stream: each property is one "key:value" line ending in
// CR LF, written through the IDE's stream piece by piece; a writer answers false at the first
// write the stream refuses or cuts short, and what was written stays written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/ZVIGeneratorStream.h"

// The text's characters without terminator; the empty text writes nothing.
bool WriteStreamText(ZVIGeneratorStream* stream, std::u16string_view text);
// key ":" value CR LF; a none value writes as the empty text.
bool WritePropertyText(ZVIGeneratorStream* stream, std::u16string_view key, const char16_t* value);
// "1" only when the value is exactly 1.
bool WritePropertyBool(ZVIGeneratorStream* stream, std::u16string_view key, std::int32_t value);
bool WritePropertyInt(ZVIGeneratorStream* stream, std::u16string_view key, std::int32_t value);
// The count line, then one line per item (an empty item is an empty line).
bool WritePropertyList(ZVIGeneratorStream* stream, std::u16string_view key, const std::vector<std::u16string>& items);
