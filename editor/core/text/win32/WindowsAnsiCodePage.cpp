#include "WindowsAnsiCodePage.h"

#include <windows.h>

#include <climits>

#include "zv/wtext.h"

namespace zv {

void WindowsAnsiCodePage::ToWide(std::string_view bytes, std::u16string& out) const {
  out.clear();
  if (bytes.empty() || bytes.size() > INT_MAX)
    return;
  int n = static_cast<int>(bytes.size());
  int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, nullptr, 0);
  if (units <= 0)
    return;
  out.resize(static_cast<size_t>(units));
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, wide(out.data()), units);
}

bool WindowsAnsiCodePage::FromWide(std::u16string_view text, std::string& out) const {
  out.clear();
  if (text.empty())
    return true;
  if (text.size() > INT_MAX / 4)
    return false;
  // A character without a form in the code page must fail the save, not become '?'. The UTF-8
  // code page knows no default character; there every character has a form.
  bool utf8 = GetACP() == CP_UTF8;
  DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  int n = static_cast<int>(text.size());
  int bytes = WideCharToMultiByte(CP_ACP, flags, wide(text.data()), n, nullptr, 0, nullptr, utf8 ? nullptr : &usedDefault);
  if (bytes <= 0 || usedDefault)
    return false;
  out.resize(static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_ACP, flags, wide(text.data()), n, out.data(), bytes, nullptr, utf8 ? nullptr : &usedDefault);
  return !usedDefault;
}

const WindowsAnsiCodePage& WindowsAnsiCodePage::Instance() {
  static const WindowsAnsiCodePage instance;
  return instance;
}

}  // namespace zv
