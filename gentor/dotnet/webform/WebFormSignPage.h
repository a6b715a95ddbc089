// The Sign page: whether the generated assembly gets a strong name, and the key it is signed
// with (a key file, or the key container a certificate's key was imported into).
#pragma once

#include "WebFormPage.h"

class WebFormSignPage : public WebFormPage {
public:
  WebFormSignPage(void* generator, WebFormProjectSettings* settings);
  ~WebFormSignPage() override;

  CZV_String WorkingKeyFile;
  CZV_String Password;  // only while one certificate is opened and imported
  CZV_String ContainerName;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;

private:
  void enableKeyControls();
};
