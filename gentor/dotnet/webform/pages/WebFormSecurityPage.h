// The Security page: full trust, or a custom set of .NET permissions, each with an IPermission
// text the user may edit and the crypto wrapper checks.
#pragma once

#include <windows.h>

#include <vector>

#include "common/pages/CheckColumn.h"
#include "common/pages/PermissionEditing.h"
#include "PermissionEntries.h"
#include "WebFormPage.h"

class WebFormSecurityPage : public WebFormPage, public PermissionEditing {
public:
  WebFormSecurityPage(void* generator, WebFormProjectSettings* settings);
  ~WebFormSecurityPage() override;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;

  // Edits the selected permission in the permission dialog: 1 when it was changed.
  int EditSelectedPermission() override;
  bool SelectedPermission(std::u16string& name, std::u16string& xml) override;
  void SetSelectedXml(const std::u16string& xml) override;
  void PermissionToggled() override;
  const DialogTexts& Texts() const override;
  // The first selected entry, or none.
  PermissionEntry* SelectedEntry();

private:
  HWND list_ = nullptr;
  CheckImages images_;
  bool filling_ = true;  // item-data changes of the list update the entries
  std::vector<PermissionEntry> entries_;

  void enableControls();
  // Sets the item data of every entry from its text, without reacting to the changes.
  void showGrants();
};
