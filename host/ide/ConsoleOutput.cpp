/*
 * Prints one line of UTF-16 text to standard output as UTF-8.
 */
#include "ConsoleOutput.h"

#include <windows.h>

#include <cstdio>

#include "zv/wtext.h"

namespace zvide {

void PrintLine(const std::u16string& line) {
  std::wstring wide = zv::wstring(line) + L"\n";
  // The first call only measures. Passing the length explicitly leaves out the terminator, so no
  // zero byte reaches the output.
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

}  // namespace zvide
