/*
 * Converts through the installed code page, or through a shared Latin-1 object while none is
 * installed.
 */
#include "AnsiCodePage.h"

namespace {
const WMAnsiCodePage* installed = nullptr;
}

std::string WMLatin1CodePage::FromWide(const std::u16string& text) const {
  std::string out;
  out.reserve(text.size());
  for (char16_t unit : text)
    out += unit <= 0xFF ? static_cast<char>(unit) : '?';
  return out;
}

const WMAnsiCodePage& CurrentAnsiCodePage() {
  static const WMLatin1CodePage latin1;
  return installed ? *installed : latin1;
}

void InstallAnsiCodePage(const WMAnsiCodePage* codePage) { installed = codePage; }
