// Library Files page: which of the target's libraries are deployed, and which Win32 DLLs are
// copied with the application.
#pragma once

#include "WinFrmPage.h"

class ZVIWinFrmGeneratorImpl;

class WinFrmLibraryPage final : public WinFrmPage {
public:
  WinFrmLibraryPage(ZVIWinFrmGeneratorImpl* generator, WinFrmProjectSettings* settings);

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::intptr_t OnPageNotify(void* header) override;
  std::int32_t SavePage() override;

private:
  ZVIWinFrmGeneratorImpl* Owner;
  bool Loaded = false;
  void AddRow(int listId, const std::u16string& text, bool checked) const;
  std::vector<std::u16string> Rows(int listId, bool checkedOnly) const;
  void AddDlls();
};
