// The Resource Files page: the files and folders a deployment copies, each folder with its
// "Add subfolders" switch (item data 1), filled by hand or from ZVR resource lists, and the
// registry file's name.
#pragma once

#include <windows.h>

#include <string>

#include "common/pages/CheckColumn.h"
#include "WebFormPage.h"

class WebFormResourcePage : public WebFormPage {
public:
  WebFormResourcePage(void* generator, WebFormProjectSettings* settings);
  ~WebFormResourcePage() override;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;

  static LRESULT CALLBACK ListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data);

  // Adds the resources one ZVR file lists; a file that cannot be read adds nothing.
  void ReadZvrFile(const std::u16string& path);

private:
  CheckImages checks_;
  int folderImage_ = 0;
  int fileImage_ = 1;
  bool filling_ = false;  // a batch of rows is going in (SelectionBatch)

  HWND list() const;
  void addFolder();
  void chooseRegistryFile();
  void searchZvrFiles();
  std::u16string targetFolder() const;
};
