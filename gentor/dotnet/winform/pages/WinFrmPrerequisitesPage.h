// Prerequisites page: the bootstrapper packages below ZVNET_HOME, ticked for the publisher to
// install before the application.
#pragma once

#include "WinFrmPage.h"
#include "Prerequisites.h"

class WinFrmPrerequisitesPage final : public WinFrmPage {
public:
  WinFrmPrerequisitesPage(void* generator, WinFrmProjectSettings* settings);

  std::int32_t LoadPage() override;
  std::intptr_t OnPageNotify(void* header) override;
  std::int32_t SavePage() override;

private:
  std::vector<WinFrmPackage> Packages;
  bool Loading = true;
};
