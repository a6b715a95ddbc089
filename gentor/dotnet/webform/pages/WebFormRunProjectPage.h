// The Run page: the program that runs the deployed application and its arguments, the
// application's address.
#pragma once

#include <string>

#include "WebFormPage.h"

struct ZVRunInfo;

class WebFormRunProjectPage : public WebFormPage {
public:
  WebFormRunProjectPage(void* generator, WebFormProjectSettings* settings, ZVRunInfo* runInfo);

  ZVRunInfo* RunInfo;
  PropBasePage* GeneralPage = nullptr;  // of the same sheet
  PropBasePage* DeployPage = nullptr;
  std::int32_t Loaded = 0;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;

  std::u16string ComputeApplicationUrl() const;
  void RefreshRunArguments();
};
