// The ANSI code page, behind a small interface: the Windows build installs the system's
// conversion (AnsiCodePageWin.h); elsewhere the portable Latin-1 form stands in.
#pragma once

#include <string>

class WMAnsiCodePage {
public:
  virtual ~WMAnsiCodePage() = default;
  // The text in the code page; characters it lacks follow the code page's own rule.
  virtual std::string FromWide(const std::u16string& text) const = 0;
};

// Latin-1: units up to U+00FF become their byte, every other unit "?".
class WMLatin1CodePage : public WMAnsiCodePage {
public:
  std::string FromWide(const std::u16string& text) const override;
};

// The code page in use; Latin-1 until one is installed. The installed object must outlive
// every conversion; installing null goes back to Latin-1.
const WMAnsiCodePage& CurrentAnsiCodePage();
void InstallAnsiCodePage(const WMAnsiCodePage* codePage);
