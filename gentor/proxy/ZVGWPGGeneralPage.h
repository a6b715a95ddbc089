// ZVGWPGGeneralPage: the "General" property page (deployment library, its comments and clear
// options, proxy name prefix). It edits a working copy of the project record; the prefix it
// writes straight into the generator's record.
#pragma once

#include "ProxyProject.h"
#include "ZVGWPGDialog.h"

class ZVIWPGGeneratorImpl;

class ZVGWPGGeneralPage : public ZVGWPGDialog {
public:
  ZVGWPGGeneralPage();

  INT_PTR OnInitDialog() override;
  INT_PTR OnCommand(UINT code, UINT id, HWND control) override;
  INT_PTR OnApply() override;

  // True when the library field holds a ".zvl" path; otherwise says why.
  bool ValidateLibrary();
  void BrowseLibrary(int controlId);
  void UpdateClearOptions();

  void SetGenerator(ZVIWPGGeneratorImpl* generator) { generator_ = generator; }
  ZVGWPGServerInfo& Copy() { return copy_; }

private:
  ZVGWPGServerInfo copy_;
  ZVIWPGGeneratorImpl* generator_ = nullptr;
};

// Controls of the General page.
enum GeneralPageControl : int {
  GeneralClear = 939,
  GeneralConfirm = 940,
  GeneralLibrary = 941,
  GeneralBrowse = 942,
  GeneralComments = 946,
  GeneralClearNote = 947,
  GeneralProjectName = 950,
  GeneralPrefix = 951,
};
constexpr unsigned GeneralPageTemplate = 103;
