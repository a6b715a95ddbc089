// General page: executable, output folder, build options and the smart-client switch that shows
// and hides the publishing pages.
#pragma once

#include "WinFrmPage.h"

struct ZVRunInfo;
class WinFrmResourceFilesPage;
class WinFrmSignPage;

class WinFrmGeneralPage final : public WinFrmPage {
public:
  WinFrmGeneralPage(void* generator, WinFrmProjectSettings* settings, ZVRunInfo* runInfo, const std::u16string& folderText);

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;

  // Shows (or hides) the Publish, Install / Update, Notify and Prerequisites pages; the Notify
  // page only while the update settings allow a notifier.
  void ShowPublishPages(bool enable);
  // The output folder's text completed against the target's folder, in its box.
  void CompleteOutputPath();
  // The deployed executable from the boxes' current texts.
  std::u16string GetApplicationPath() const;

  // Shows its publish-type column while the switch is on.
  WinFrmResourceFilesPage* ResourcePage = nullptr;
  // Enables its manifest signing while the switch is on.
  WinFrmSignPage* SignPage = nullptr;

private:
  ZVRunInfo* RunInfo;
  std::u16string FolderText;  // the target's folder, ending with a backslash
};
