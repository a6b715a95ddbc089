// The rule for a web application's name, portable so that the deliverables' portable parts (the
// batches and scripts that put the name in a command) and genshared's export share one home.
#pragma once

#include <string_view>

// True for a non-empty name of the letters a-z and A-Z, the digits, "_" and "-": the name
// becomes a folder, an IIS path and a word in a batch, where nothing else is safe.
bool IsAcceptableWebAppName(std::u16string_view name) noexcept;
