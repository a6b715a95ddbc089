// The pages of a smart-client publication: Publish (where to and which version), Install /
// Update (how the program is installed and updated) and Notify (the desktop notifier).
#pragma once

#include "WinFrmPage.h"

class ZVIWinFrmGeneratorImpl;

class WinFrmPublishPage final : public WinFrmPage {
public:
  // The page registers itself with the generator while it exists.
  WinFrmPublishPage(ZVIWinFrmGeneratorImpl* generator, WinFrmProjectSettings* settings);
  ~WinFrmPublishPage() override;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;

  // For the generator's publishing: the last published and the next publish version.
  void ShowLastPublishedVersion(const WinFrmVersion& version);
  void ShowPublishVersion();

private:
  ZVIWinFrmGeneratorImpl* Owner;
  void UpdateControls();
};

class WinFrmUpdatePage final : public WinFrmPage {
public:
  WinFrmUpdatePage(void* generator, WinFrmProjectSettings* settings);

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;

private:
  void UpdateControls();
  void MirrorInstallWebSite();
  void MirrorInstallFilePath();
};

class WinFrmNotifyPage final : public WinFrmPage {
public:
  WinFrmNotifyPage(void* generator, WinFrmProjectSettings* settings);

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;

private:
  void UpdateControls();
  void ChooseFile(int editId, const wchar_t* filter, const wchar_t* title, const wchar_t* extension);
};
