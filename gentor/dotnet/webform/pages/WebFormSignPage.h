// The Sign page: whether the generated assembly gets a strong name, and the key it is signed
// with (a key file, or the key container a certificate's key was imported into).
#pragma once

#include <windows.h>

#include <string>

#include "WebFormPage.h"

class WebFormSignPage : public WebFormPage {
public:
  WebFormSignPage(void* generator, WebFormProjectSettings* settings);
  ~WebFormSignPage() override;

  CZV_String WorkingKeyFile;
  CZV_String ContainerName;
  // A certificate file's password, only while one file is opened and imported; wiped after.
  char16_t Password[1024] = {};

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;

  static INT_PTR CALLBACK KeyFilePasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK NewKeyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  // The working key file's name after its last backslash.
  CZV_String GetFileNamePart() const;
  void WipePassword();
  // Opens a .pfx file, asking for its password when it needs one, and imports its key pair into
  // the key container named after it.
  void ImportCertificate(const std::u16string& path);

private:
  void enableKeyControls();
  void chooseKeyFile();
};
