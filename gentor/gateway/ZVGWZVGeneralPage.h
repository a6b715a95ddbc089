// The General page of the gateway generator's property sheet: function, web page and gateway
// settings, with the interface's default URL path, the ".htm" rule, file browsing and the
// sections of the gateway's ini file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GatewaySettings.h"
#include "HostStringText.h"
#include "ZVGWZVDialog.h"

// The page's record: the ten settings as host strings (never none) and the names of the user
// object's eligible functions. The list grows as needed.
struct ZVGWZVGeneralInfo {
  ZVSTATUS Init();  // every text empty

  std::array<HostReference<ZVIString>, kGatewaySettingCount> Texts;
  std::vector<HostReference<ZVIString>> FunctionNames;
};

class ZVGWZVGeneralPage final : public ZVGWZVDialog {
public:
  ZVGWZVGeneralPage();

  ZVGWZVGeneralInfo Info;

  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
  void initialise();
  void apply();
  void command(WPARAM wParam, LPARAM lParam);
  void fillSections();
  void browse(int editId, UINT titleId, UINT patternId, UINT extensionId);
  void help();

  std::u16string controlText(int id) const;
  void setControlText(int id, const std::u16string& text);
  std::u16string text(GatewaySetting setting) const { return HostText(Info.Texts[index(setting)].get()); }
};

// The product help file's full path, made once per process.
const std::u16string& GatewayHelpFile();
