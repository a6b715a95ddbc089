// Entry points of the autoindent plug-in DLL, exported under their decorated names by
// autoindent.def. Status codes, never exceptions, cross the module boundary.
#include "previous_line.h"
#include "quillon_indenter.h"

#include <wedit/plugin_protocol.h>
#include <zv/wtext.h>

#include <cstdint>
#include <string_view>

namespace {

std::u16string_view lineText(const wchar_t* characters, int32_t count) {
  return characters && count > 0 ? std::u16string_view(zv::u16(characters), static_cast<size_t>(count))
                                 : std::u16string_view();
}

}  // namespace

extern "C" {

int32_t __stdcall wedit_indent_init(int32_t version) { return version == wedit::IndenterVersion ? 1 : 0; }

int32_t __stdcall wedit_indent_curr(HWND window, int32_t unit, int32_t tabWidth, int32_t line,
                                    const wchar_t* characters, int32_t count) {
  try {
    std::optional<std::u16string> previous = line > 0 ? wedit::readEditorLine(window, line - 1) : std::u16string();
    if (!previous)
      return 0;  // the line above could not be read: leave the indentation alone
    return wedit::indentDelta(*previous, lineText(characters, count), unit, tabWidth);
  } catch (...) {
    return 0;
  }
}

int32_t __stdcall wedit_indent_check(HWND, int32_t, int32_t, int32_t, const wchar_t* characters, int32_t count) {
  try {
    return wedit::outdentNow(lineText(characters, count)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
