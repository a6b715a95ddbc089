// Resource Files page: the files and folders deployed with the application, each folder with its
// "Add subfolders" switch (item data 1), filled by hand or from .zvr resource lists. While the
// project is a smart client a third column chooses each entry's publish type.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/pages/CheckColumn.h"
#include "WinFrmPage.h"

class WinFrmResourceFilesPage final : public WinFrmPage {
public:
  WinFrmResourceFilesPage(void* generator, WinFrmProjectSettings* settings, const std::u16string& targetFolder);
  ~WinFrmResourceFilesPage() override;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::intptr_t OnPageNotify(void* header) override;
  std::int32_t SavePage() override;

  // The smart-client switch: the publish-type column keeps the choices made for existing rows.
  void ShowPublishTypeColumn();
  void HidePublishTypeColumn();
  // Adds the rows a .zvr file lists inside the target folder; reports the lines left out.
  void ImportResourceList(const std::u16string& path);
  void SearchResourceLists();

  static LRESULT CALLBACK ListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data);

private:
  std::u16string TargetFolder;  // without a trailing backslash
  CheckImages Checks;
  int FileImage = 1;
  int FolderImage = 0;
  std::vector<std::u16string> SavedNames;
  std::vector<std::u16string> SavedTypes;
  bool SmartClient;
  int TypeColumn = -1;
  int EditedRow = -1;
  HWND DropDown = nullptr;
  bool Filling = false;  // a batch of rows is going in (SelectionBatch)

  HWND List() const;
  void AddRow(const std::u16string& text, bool folder);
  void AddFiles();
  void AddFolder();
  void FillEmptyTypes() const;
  void EditPublishType(int row);
  std::u16string CellText(int row, int column) const;
};
