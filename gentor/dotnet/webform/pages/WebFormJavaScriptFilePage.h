// The JavaScript Files page: the scripts the application's pages include, in text order.
#pragma once

#include "WebFormPage.h"

class WebFormJavaScriptFilePage : public WebFormPage {
public:
  WebFormJavaScriptFilePage(void* generator, WebFormProjectSettings* settings);

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;
};
