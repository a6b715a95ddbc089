// The Windows ANSI code page (CP_ACP) behind the text store's AnsiCodePage.
#pragma once

#include "text/AnsiCodePage.h"

namespace zv {

class WindowsAnsiCodePage final : public AnsiCodePage {
public:
  void ToWide(std::string_view bytes, std::u16string& out) const override;
  bool FromWide(std::u16string_view text, std::string& out) const override;
  static const WindowsAnsiCodePage& Instance();
};

}  // namespace zv
