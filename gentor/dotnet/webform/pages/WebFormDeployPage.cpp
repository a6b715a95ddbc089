/*
 * Lets the user choose between a setup file and an IIS server, and keeps only the chosen mode's
 * controls enabled. LoadPage fills both boxes and applies the stored mode; the radio buttons apply
 * a new one through the same enableByMode. Leaving the page runs SavePage, which writes the mode
 * and that mode's field into the shared settings.
 */
#include "WebFormDeployPage.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "HostText.h"
#include "ModuleInstance.h"
#include "common/pages/ModuleText.h"
#include "common/pages/PageControls.h"
#include "common/pages/PageLists.h"
#include "common/pages/PageText.h"
#include "PageResources.h"

namespace {

constexpr int DeployHelpNumber = 387;
constexpr int PathChars = 260;

void check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

// A box and the control just before it (its label) are enabled together.
void enableWithLabel(HWND page, int id, bool on) {
  HWND box = GetDlgItem(page, id);
  EnableWindow(box, on);
  // The label is found by window order, which follows the dialog template. Moving another control
  // between label and box would enable the wrong one.
  EnableWindow(GetWindow(box, GW_HWNDPREV), on);
}

}  // namespace

WebFormDeployPage::WebFormDeployPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormDeployDialog, DeployHelpNumber, settings) {}

std::int32_t WebFormDeployPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  check(page, Settings->IsFullBuild ? DeployFullRadio : DeployIncrementalRadio, true);
  check(page, Settings->BuildSetupFile ? DeploySetupRadio : DeployIisRadio, true);
  SetControlText(page, DeploySetupBox, Settings->SetupFileName.GetText());
  SetControlText(page, DeployServerBox, Settings->ServerName.GetText());
  enableByMode(Settings->BuildSetupFile != 0);
  return 1;
}

// Sets the whole state for a mode, radio buttons included, so that exactly one of the two is
// checked whichever caller chose it.
void WebFormDeployPage::enableByMode(bool setup) {
  HWND page = static_cast<HWND>(Window);
  enableWithLabel(page, DeploySetupBox, setup);
  EnableWindow(GetDlgItem(page, DeployBrowseButton), setup);
  enableWithLabel(page, DeployServerBox, !setup);
  // Comes after the enabling, because a disabled box cannot take the focus.
  SetFocus(GetDlgItem(page, setup ? DeploySetupBox : DeployServerBox));
  check(page, DeploySetupRadio, setup);
  check(page, DeployIisRadio, !setup);
}

void WebFormDeployPage::browseSetupFile() {
  HWND page = static_cast<HWND>(Window);
  char16_t filter[256] = {};
  PropBasePage::LoadFileFilterString(ModuleInstance, DeploySetupFilter, filter, 256);
  const std::u16string extension = ModuleText(DeploySetupExtension);
  const std::u16string title = ModuleText(DeploySetupTitle);
  wchar_t file[PathChars] = {};
  // The text is read with one character less than the buffer holds. copy() adds no terminator, so
  // the zeroed last element ends the longest path.
  const std::u16string current = ControlTextOrEmpty(page, DeploySetupBox, PathChars - 1);
  current.copy(reinterpret_cast<char16_t*>(file), PathChars - 1);
  const OneFileChoice choice{reinterpret_cast<const wchar_t*>(filter), title, Wide(extension), OFN_HIDEREADONLY};
  // If no file is chosen, the box keeps its text. A chosen one reaches the settings only through
  // SavePage.
  if (ChooseOneFile(page, true, choice, file))
    SetDlgItemTextW(page, DeploySetupBox, file);
}

void WebFormDeployPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  if (id == DeploySetupRadio || id == DeployIisRadio)
    enableByMode(id == DeploySetupRadio);
  else if (id == DeployBrowseButton && code == BN_CLICKED)
    browseSetupFile();
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WebFormDeployPage::OnPageNotify(void* header) {
  // Stored before the base class handles the notification, so the pages opened next read the new
  // values.
  if (static_cast<NMHDR*>(header)->code == static_cast<UINT>(PSN_KILLACTIVE))
    SavePage();
  return PropBasePage::OnPageNotify(header);
}

std::int32_t WebFormDeployPage::SavePage() {
  HWND page = static_cast<HWND>(Window);
  // Written first, because the lines below use the new mode to pick both the field and the box it
  // is read from.
  Settings->BuildSetupFile = IsChecked(page, DeploySetupRadio) ? 1 : 0;
  // Only the chosen mode's field is taken; the other keeps its value.
  CZV_String& field = Settings->BuildSetupFile ? Settings->SetupFileName : Settings->ServerName;
  field = HostText(TrimmedBlanks(ControlTextOrEmpty(page, Settings->BuildSetupFile ? DeploySetupBox : DeployServerBox))
                       .c_str());
  // The General page alone writes the build scope: this page's pair is hidden and would put back
  // the value it loaded.
  return 1;
}
