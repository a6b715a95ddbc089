// The system's ANSI code page (CP_ACP) through WideCharToMultiByte.
#pragma once

#include "AnsiCodePage.h"

class WMWindowsAnsiCodePage : public WMAnsiCodePage {
public:
  std::string FromWide(const std::u16string& text) const override;
};
