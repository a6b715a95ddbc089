// The Security page: full trust, or a custom set of .NET permissions, each with an IPermission
// text the user may edit and the crypto wrapper checks.
#pragma once

#include <windows.h>

#include <vector>

#include "CheckColumn.h"
#include "PermissionEntries.h"
#include "WebFormPage.h"

class WebFormSecurityPage : public WebFormPage {
public:
  WebFormSecurityPage(void* generator, WebFormProjectSettings* settings);
  ~WebFormSecurityPage() override;

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;

  static LRESULT CALLBACK ListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data);
  static INT_PTR CALLBACK CustomPermissionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  // Edits the selected permission in the permission dialog: 1 when it was changed.
  int EditSelectedPermission();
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
