// The General page: the web application name with a preview of its address, and the build
// options.
#pragma once

#include "WebFormPage.h"

class WebFormRunProjectPage;

class WebFormGeneralPage : public WebFormPage {
public:
  WebFormGeneralPage(void* generator, WebFormProjectSettings* settings);

  WebFormRunProjectPage* RunPage = nullptr;  // of the same sheet

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;

  void UpdateUrlPreview();
};
