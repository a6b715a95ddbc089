// The Post-build page: the command lines run after a Debug or a Release build, edited in place
// in one list that shows the lines of the chosen build type.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "WebFormPage.h"

class WebFormPostBuildPage : public WebFormPage {
public:
  WebFormPostBuildPage(void* generator, WebFormProjectSettings* settings);

  std::int32_t Loaded = 0;
  std::int32_t ShownType = -1;  // 0 Debug, 1 Release

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;
  std::int32_t IsAllowChanges(std::uint32_t message, std::uintptr_t first, std::intptr_t second) override;

  static LRESULT CALLBACK EditSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data);

private:
  HWND list() const;
  std::vector<std::u16string> entries() const;
  void showLines();
  void storeLines();
  void updateButtons();
  void move(int step);
  std::vector<CZV_String>& lines(std::int32_t type);
};
