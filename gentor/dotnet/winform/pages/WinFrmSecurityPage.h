// Security page: the application manifest's options and the code-access trust level, with the
// permission table of the custom level (each permission's IPermission text, checked by the
// crypto wrapper when the user edits it).
#pragma once

#include <windows.h>

#include <vector>

#include "common/pages/CheckColumn.h"
#include "common/pages/PermissionEditing.h"
#include "WinFrmPage.h"
#include "PermissionTable.h"

class WinFrmSecurityPage final : public WinFrmPage, public PermissionEditing {
public:
  WinFrmSecurityPage(void* generator, WinFrmProjectSettings* settings);
  ~WinFrmSecurityPage() override;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::intptr_t OnPageNotify(void* header) override;
  std::int32_t SavePage() override;

  // Builds the permission table from the settings.
  void LoadPermissions();
  void UpdateControls() const;
  // 1 local intranet, 2 internet, 3 custom, else 0 (full trust).
  std::int32_t GetTrustLevel() const;

  int EditSelectedPermission() override;
  bool SelectedPermission(std::u16string& name, std::u16string& xml) override;
  void SetSelectedXml(const std::u16string& xml) override;
  void PermissionToggled() override;
  const DialogTexts& Texts() const override;

private:
  HWND List = nullptr;
  CheckImages Checks;
  bool Notifying = true;  // false while the page changes rows itself
  std::vector<WinFrmPermissionRow> Rows;

  int SelectedRow() const;
  // Item data of every row from the table, without reacting to the changes.
  void ShowTicks();
};
