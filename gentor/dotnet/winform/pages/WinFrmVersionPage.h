// Version page: the product texts with their per-user histories, and the version numbers.
#pragma once

#include "WinFrmPage.h"

class WinFrmVersionPage final : public WinFrmPage {
public:
  WinFrmVersionPage(void* generator, WinFrmProjectSettings* settings);
  ~WinFrmVersionPage() override;

  std::int32_t LoadPage() override;
  std::int32_t SavePage() override;

private:
  HKEY History = nullptr;  // the histories' key; none: histories are off for the page's life
  void LoadHistory(int id, const wchar_t* subkey);
  void SaveHistory(int id, const wchar_t* subkey);
};
