// Reads a line back from the editor window with WEM_GETLINELENGTH and WEM_GETLINETEXT.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace wedit {

// The line's text; empty for an empty line (which is not requested at all); nothing when the
// buffer for it cannot be allocated.
std::optional<std::u16string> readEditorLine(HWND window, int32_t line);

}  // namespace wedit
