// The system's ANSI code page behind WStringToAnsi (win32 build only).
#include "AnsiCodePageWin.h"
#include "TextConversions.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(AnsiCodePageWin, ConvertsThroughTheSystemCodePage) {
  WMWindowsAnsiCodePage system;
  InstallAnsiCodePage(&system);
  std::string out = "stale";
  EXPECT_EQ(WStringToAnsi(u"", out), 0u);
  EXPECT_EQ(out, "");
  EXPECT_EQ(WStringToAnsi(u"file://C:\\dir\\svc.wsdl", out), 22u);
  EXPECT_EQ(out, "file://C:\\dir\\svc.wsdl");
  // A character beyond ASCII takes the form the system's code page gives it.
  const wchar_t e[] = L"\u00e9";
  char expected[8] = {};
  int length = WideCharToMultiByte(CP_ACP, 0, e, 1, expected, sizeof expected, nullptr, nullptr);
  EXPECT_EQ(WStringToAnsi(u"\u00e9", out), static_cast<size_t>(length));
  EXPECT_EQ(out, std::string(expected, static_cast<size_t>(length)));
  InstallAnsiCodePage(nullptr);
}
