/*
 * Edits the notifier's icon, window title and background. Loading copies the settings into the
 * boxes, and saving copies the boxes back. Which controls are enabled depends on the two default
 * check boxes and is worked out again after loading and whenever one of them sends a command. Both
 * file buttons share one dialog routine that writes the chosen path into an edit box.
 */
#include <windows.h>
#include <commdlg.h>

#include "PageEnabling.h"
#include "PageResources.h"
#include "WinFrmPublishPages.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 398;

}  // namespace

WinFrmNotifyPage::WinFrmNotifyPage(void* generator, WinFrmProjectSettings* settings)
    : WinFrmPage(generator, WINFRM_IDD_NOTIFY_PAGE, kHelpNumber, settings) {}

std::int32_t WinFrmNotifyPage::LoadPage() {
  const WinFrmProjectSettings& s = *Settings;
  Check(WINFRM_IDC_SHOW_ICON, s.ShowIcon != 0);
  SetText(WINFRM_IDC_WINDOW_TITLE, s.WindowTitle);
  Check(WINFRM_IDC_DEFAULT_ICON, s.UseDefaultIcon != 0);
  SetText(WINFRM_IDC_ICON_FILE, s.IconFileName);
  Check(WINFRM_IDC_DEFAULT_BACKGROUND, s.UseDefaultBackgroundFile != 0);
  SetText(WINFRM_IDC_BACKGROUND_FILE, s.BackgroundFileName);
  // Comes after the boxes are set, because the enabling rule reads the check boxes and not the
  // settings.
  UpdateControls();
  return 1;
}

void WinFrmNotifyPage::UpdateControls() {
  Apply(NotifyPageEnabling(Checked(WINFRM_IDC_DEFAULT_ICON), Checked(WINFRM_IDC_DEFAULT_BACKGROUND)));
}

// The filter is a list of NUL-separated pairs ending in two NULs. The callers' literals write one
// NUL at the end and the language adds the other.
void WinFrmNotifyPage::ChooseFile(int editId, const wchar_t* filter, const wchar_t* title, const wchar_t* extension) {
  // An empty buffer opens the dialog without a suggested name; the path already in the edit box is
  // not passed on.
  wchar_t file[MAX_PATH] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Page();
  dialog.lpstrFilter = filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = title;
  // Added to a name typed without an extension. The background passes null, since its filter
  // allows three image types.
  dialog.lpstrDefExt = extension;
  dialog.Flags = OFN_HIDEREADONLY;
  if (ZVGetOpenFileName(&dialog)) {
    SetText(editId, zv::u16(file));
    Changed();
  }
}

void WinFrmNotifyPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  // Any notification from these two boxes recomputes the enabling. Repeating it does no harm, as
  // the result depends only on the current check marks.
  if (id == WINFRM_IDC_DEFAULT_ICON || id == WINFRM_IDC_DEFAULT_BACKGROUND)
    UpdateControls();
  else if (id == WINFRM_IDC_CHOOSE_ICON && code == BN_CLICKED)
    ChooseFile(WINFRM_IDC_ICON_FILE, L"Icon Files (*.ico)\0*.ico\0", L"Select Notifier Icon File", L"ico");
  else if (id == WINFRM_IDC_CHOOSE_BACKGROUND && code == BN_CLICKED)
    ChooseFile(WINFRM_IDC_BACKGROUND_FILE, L"Image Files (*.bmp;*.jpg;*.png)\0*.bmp;*.jpg;*.png\0",
               L"Select Notifier Window Background Image File", nullptr);
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t WinFrmNotifyPage::SavePage() {
  WinFrmProjectSettings& s = *Settings;
  s.ShowIcon = Checked(WINFRM_IDC_SHOW_ICON) ? 1 : 0;
  s.WindowTitle = Text(WINFRM_IDC_WINDOW_TITLE);
  s.UseDefaultIcon = Checked(WINFRM_IDC_DEFAULT_ICON) ? 1 : 0;
  // Stored even while the default icon is ticked, so a custom file name survives switching to the
  // default and back. The background file name below is treated alike.
  s.IconFileName = Text(WINFRM_IDC_ICON_FILE);
  s.UseDefaultBackgroundFile = Checked(WINFRM_IDC_DEFAULT_BACKGROUND) ? 1 : 0;
  s.BackgroundFileName = Text(WINFRM_IDC_BACKGROUND_FILE);
  return 1;
}
