// The Deploy page: a setup file to generate, or an IIS server to deploy to. It stores its
// values whenever it is left, so the General and Run pages see a new server at once.
#pragma once

#include "WebFormPage.h"

class WebFormDeployPage : public WebFormPage {
public:
  WebFormDeployPage(void* generator, WebFormProjectSettings* settings);

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;

private:
  void enableByMode(bool setup);
  void browseSetupFile();
};
