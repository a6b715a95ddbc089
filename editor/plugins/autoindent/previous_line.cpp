/*
 * Asks the window for a line's length, then has it copy the text into a buffer of exactly that
 * size.
 */
#include "previous_line.h"

#include <wedit/plugin_protocol.h>

#include <algorithm>
#include <memory>
#include <new>

namespace wedit {

std::optional<std::u16string> readEditorLine(HWND window, int32_t line) {
  const LRESULT length = SendMessageW(window, WEM_GETLINELENGTH, 0, static_cast<LPARAM>(line));
  if (length <= 0)
    return std::u16string();
  std::unique_ptr<char16_t[]> buffer(new (std::nothrow) char16_t[static_cast<size_t>(length)]);
  if (!buffer)
    return std::nullopt;
  LineTextRequest request{line, 0, buffer.get(), static_cast<int32_t>(length)};
  const LRESULT copied = SendMessageW(window, WEM_GETLINETEXT, 0, reinterpret_cast<LPARAM>(&request));
  // The answer may be below length; clamping keeps the string inside the buffer, so length 15 with
  // answer 6 gives 6 characters.
  return std::u16string(buffer.get(), static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
}

}  // namespace wedit
