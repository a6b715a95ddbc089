// The whole text of a small text file, read through the host, which converts its encoding.
#pragma once

#include <optional>
#include <string>

// UTF-16 with its byte-order mark, UTF-8 with or without one, else the ANSI code page (the host's
// reader decides). None when the file cannot be opened or read, or is larger than `maxBytes`.
std::optional<std::u16string> ReadTextFileContent(const std::u16string& path, unsigned long maxBytes = 64ul << 20);
