// The Configuration page: the application settings a deployment writes into the web
// application's configuration, system-defined ones and the user's own. Every confirmed edit,
// addition or deletion changes the settings at once.
#pragma once

#include <windows.h>

#include "WebFormPage.h"

class WebFormConfigurationPage : public WebFormPage {
public:
  WebFormConfigurationPage(void* generator, WebFormProjectSettings* settings);

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;

  static INT_PTR CALLBACK EditSettingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
  void fill(bool systemDefined);
  void updateButtons();
  void showDescription();
  void editSelected();
  void addUserSetting();
  void deleteSelected();
  void markChanged();
};
