// What the Security pages of both sheets share: the permission list's clicks (column 1 grants or
// withdraws a permission, a double click on a granted one edits it) and the dialog in which the
// crypto wrapper checks an edited IPermission text.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// A Security page as the list and the dialog see it.
class PermissionEditing {
public:
  virtual ~PermissionEditing() = default;
  // The selected row's permission name and XML text; false when no row is selected.
  virtual bool SelectedPermission(std::u16string& name, std::u16string& xml) = 0;
  // The selected row's XML text as the wrapper checked it.
  virtual void SetSelectedXml(const std::u16string& xml) = 0;
  // Shows the dialog for the selected row: 1 when the text was changed.
  virtual int EditSelectedPermission() = 0;
  // The user toggled a row's column 1.
  virtual void PermissionToggled() = 0;

  // The dialog's edit box and its texts, each made from the permission's name (the refusal's
  // message from the wrapper's answer and detail text).
  struct DialogTexts {
    int Box;
    std::u16string (*Title)(const std::u16string& name);
    std::u16string (*RefusalTitle)(const std::u16string& name);
    std::u16string (*RefusalMessage)(std::int32_t status, const std::u16string& detail);
  };
  virtual const DialogTexts& Texts() const = 0;
};

// Installs the click handling on the page's permission list.
void InstallPermissionListClicks(HWND list, PermissionEditing& page);

// The permission dialog's procedure; its parameter is the PermissionEditing page.
INT_PTR CALLBACK PermissionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Shows dialog `dialogId` owned by `owner` for the page's selected row: true when it ended with OK.
bool ShowPermissionDialog(HWND owner, int dialogId, PermissionEditing& page);
