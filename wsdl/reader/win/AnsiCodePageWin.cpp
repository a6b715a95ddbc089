/*
 * Converts UTF-16 to ANSI bytes in two passes: measure, then fill.
 */
#include "AnsiCodePageWin.h"

#include <windows.h>

#include <zv/wtext.h>

std::string WMWindowsAnsiCodePage::FromWide(const std::u16string& text) const {
  if (text.empty())
    return std::string();
  const wchar_t* wide = zv::wide(text.c_str());
  int units = static_cast<int>(text.size());
  // Passing units rather than -1 keeps a terminator out of size.
  int size = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  // A failed conversion returns the same result as empty input.
  if (size <= 0)
    return std::string();
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, units, out.data(), size, nullptr, nullptr);
  return out;
}
