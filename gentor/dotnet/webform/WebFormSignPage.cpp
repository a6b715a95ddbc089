/*
 * Moves the signing settings between the project settings and the dialog: LoadPage fills the
 * controls and the working copies, OnCommand keeps the key controls in step with the sign check
 * box, and SavePage writes the values back. The container name has no control here, so
 * ContainerName carries it from load to save.
 */
#include "WebFormSignPage.h"

#include <windows.h>

#include "HostText.h"
#include "PageControls.h"
#include "WebFormPageResources.h"

namespace {
constexpr int SignHelpNumber = 453;
constexpr int KeyControls[] = {SignKeyFileBox, SignChooseButton, SignNewKeyButton, SignDelayCheck};
}  // namespace

WebFormSignPage::WebFormSignPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormSignDialog, SignHelpNumber, settings) {}

WebFormSignPage::~WebFormSignPage() {
  WorkingKeyFile.Clear();
  Password.Clear();
  ContainerName.Clear();
}

// The state comes from the check box and not from Settings, so it follows a click that is not
// saved yet.
void WebFormSignPage::enableKeyControls() {
  HWND page = static_cast<HWND>(Window);
  const BOOL on = IsChecked(page, SignAssemblyCheck) ? TRUE : FALSE;
  for (int id : KeyControls)
    EnableWindow(GetDlgItem(page, id), on);
}

std::int32_t WebFormSignPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  CheckDlgButton(page, SignAssemblyCheck, Settings->SignAssembly ? BST_CHECKED : BST_UNCHECKED);
  WorkingKeyFile = Settings->StrongnameKeyfile;
  SetControlText(page, SignKeyFileBox, Settings->StrongnameKeyfile.GetText());
  CheckDlgButton(page, SignDelayCheck, Settings->DelaySignOnly ? BST_CHECKED : BST_UNCHECKED);
  ContainerName = Settings->KeyContainerName;
  // Reads the sign check box, so it must run after that box is set.
  enableKeyControls();
  return 1;
}

void WebFormSignPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  if (id == SignAssemblyCheck || id == SignDelayCheck)
    enableKeyControls();
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t WebFormSignPage::SavePage() {
  HWND page = static_cast<HWND>(Window);
  Settings->SignAssembly = IsChecked(page, SignAssemblyCheck) ? 1 : 0;
  // Read even while the box is disabled, so the key file's name outlasts turning signing off.
  Settings->StrongnameKeyfile = HostText(ControlTextOrEmpty(page, SignKeyFileBox).c_str());
  Settings->DelaySignOnly = IsChecked(page, SignDelayCheck) ? 1 : 0;
  Settings->KeyContainerName = ContainerName;
  return 1;
}
