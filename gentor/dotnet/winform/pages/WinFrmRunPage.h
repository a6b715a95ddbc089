// Run page: the deployed program (from the General page's current texts), its arguments and
// the folder it starts in.
#pragma once

#include "WinFrmPage.h"

struct ZVRunInfo;
class WinFrmGeneralPage;

class WinFrmRunPage final : public WinFrmPage {
public:
  WinFrmRunPage(void* generator, WinFrmProjectSettings* settings, ZVRunInfo* runInfo);

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::intptr_t OnPageNotify(void* header) override;
  std::int32_t SavePage() override;

  WinFrmGeneralPage* GeneralPage = nullptr;  // set by the sheet

private:
  ZVRunInfo* RunInfo;
};
