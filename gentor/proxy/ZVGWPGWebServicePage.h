// ZVGWPGWebServicePage: the "Web Service" property page (WSDL location, engine, assembly name,
// and the chosen services shown read-only). An apply that changes where or how the document is
// read loads it once in a fresh engine and refuses the change when that fails.
#pragma once

#include <cstdint>
#include <string>

#include "ZVGWPGDialog.h"

class ZVIWPGGeneratorImpl;

// The page's working copy of the project's web-service settings.
struct ZVGWPGWebServiceInfo {
  std::u16string WsdlLocation;
  std::int32_t UseDotNet = 0;
  std::int32_t Firewall = 0;
  std::u16string AssemblyPath;
  std::u16string AssemblyFile;
};

class ZVGWPGWebServicePage : public ZVGWPGDialog {
public:
  ZVGWPGWebServicePage();

  INT_PTR OnInitDialog() override;
  INT_PTR OnCommand(UINT code, UINT id, HWND control) override;
  INT_PTR OnNotify(const NMHDR* header) override;
  INT_PTR OnApply() override;

  void FillSelectionList();
  void BrowseWsdl(int controlId);
  void ChooseServices();
  void ResetSelection();

  void SetGenerator(ZVIWPGGeneratorImpl* generator) { generator_ = generator; }
  ZVGWPGWebServiceInfo& Copy() { return copy_; }

private:
  void UpdateAssemblyName();
  void ShowFirewallLink();
  std::u16string TrimmedLocation() const;

  ZVGWPGWebServiceInfo copy_;
  ZVIWPGGeneratorImpl* generator_ = nullptr;
};

// Controls of the Web Service page.
enum WebServicePageControl : int {
  WebLocation = 934,
  WebBrowse = 962,
  WebEngineGroup = 965,
  WebFirewall = 966,
  WebAssembly = 967,
  WebSelection = 970,
  WebServices = 971,
  WebEasySoap = 972,
  WebDotNet = 973,
  WebAssemblyLabel = 974,
  WebFirewallNote = 975,
};
constexpr unsigned WebServicePageTemplate = 105;
