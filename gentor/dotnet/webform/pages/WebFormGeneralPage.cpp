/*
 * Edits the application's name, folders, start parameters and build options, and previews the
 * resulting address. LoadPage copies the settings into the controls and SavePage copies them back,
 * with the name trimmed and valid paths normalised. The preview mixes two sources: the name as
 * typed in the box, and the server and mode from the settings, which the Deploy page changes. It
 * is therefore rebuilt on each edit of the name and whenever the page becomes active.
 */
#include "WebFormGeneralPage.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "ApplicationAddress.h"
#include "HostText.h"
#include "LocalPathRule.h"
#include "common/pages/PageControls.h"
#include "common/pages/PageText.h"
#include "PageResources.h"
#include "WebFormRunProjectPage.h"

namespace {

constexpr int GeneralHelpNumber = 386;
// The position in this array is the stored WebWindowStyle: 0 is the web style, 1 the window style.
// Reordering the texts would change the meaning of saved projects.
constexpr const char16_t* WindowStyles[] = {u"Classic Web Style", u"Classic Window Style"};

// A valid path in its normal form, blanks only as empty; anything else stays as typed (the
// deployment checks it).
std::u16string normalisedPath(const std::u16string& typed) {
  // A path the rule rejects yields no value, and the typed text is returned unchanged, so the
  // input is not lost.
  return CheckLocalFullPath(typed, true).value_or(typed);
}

void check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

}  // namespace

WebFormGeneralPage::WebFormGeneralPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormGeneralDialog, GeneralHelpNumber, settings) {}

std::int32_t WebFormGeneralPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  SetControlText(page, GeneralNameBox, Settings->VirtualDirectoryName.GetText());
  SetControlText(page, GeneralInitialDirBox, Settings->InitialCurrentDirectory.GetText());
  SetControlText(page, GeneralParametersBox, Settings->CommandLineParameters.GetText());
  check(page, Settings->UseIISDefaultDirectory ? GeneralIisDefaultRadio : GeneralThisDirRadio, true);
  if (!Settings->UseIISDefaultDirectory) {
    EnableWindow(GetDlgItem(page, GeneralDestinationBox), TRUE);
    SetControlText(page, GeneralDestinationBox, Settings->DeployDestination.GetText());
  }
  check(page, Settings->DebugBuild ? GeneralDebugRadio : GeneralReleaseRadio, true);
  check(page, GeneralDebugSymbolCheck, Settings->EnableDebugSymbol != 0);
  check(page, Settings->IsFullBuild ? GeneralFullRadio : GeneralIncrementalRadio, true);
  for (const char16_t* style : WindowStyles)
    SendDlgItemMessageW(page, GeneralWindowStyleList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
  // An index outside the list leaves the drop-down without a selection, which SavePage recognises.
  SendDlgItemMessageW(page, GeneralWindowStyleList, CB_SETCURSEL, static_cast<WPARAM>(Settings->WebWindowStyle), 0);
  // Needs the name box filled, since it reads the name from the control and not from the settings.
  UpdateUrlPreview();
  return 1;
}

void WebFormGeneralPage::UpdateUrlPreview() {
  HWND page = static_cast<HWND>(Window);
  const std::u16string name = ControlTextOrEmpty(page, GeneralNameBox, static_cast<int>(UrlPreviewNameLimit));
  // The text may be null, and a string view must not be built from a null pointer, so an empty
  // text takes its place.
  const char16_t* server = Settings->ServerName.GetText();
  SetControlText(page, GeneralUrlPreviewBox, UrlPreview(Settings->BuildSetupFile == 1, server ? server : u"", name));
}

void WebFormGeneralPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND page = static_cast<HWND>(Window);
  // Reacts to edits of the name only; the other controls do not affect the preview.
  if (id == GeneralNameBox && code == EN_CHANGE)
    UpdateUrlPreview();
  else if (id == GeneralIisDefaultRadio)
    EnableWindow(GetDlgItem(page, GeneralDestinationBox), FALSE);
  else if (id == GeneralThisDirRadio) {
    // Enabled before the focus is set, because a disabled box cannot take it.
    EnableWindow(GetDlgItem(page, GeneralDestinationBox), TRUE);
    SetFocus(GetDlgItem(page, GeneralDestinationBox));
  }
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WebFormGeneralPage::OnPageNotify(void* header) {
  // The server or the setup mode may have changed on the Deploy page since this page was last
  // shown.
  if (static_cast<NMHDR*>(header)->code == static_cast<UINT>(PSN_SETACTIVE))
    UpdateUrlPreview();
  return PropBasePage::OnPageNotify(header);
}

// The name goes into the settings before the Run page is asked to refresh its arguments at the
// end; keep that order, or the refresh comes before the new name is stored.
std::int32_t WebFormGeneralPage::SavePage() {
  HWND page = static_cast<HWND>(Window);
  std::u16string name = ControlTextOrEmpty(page, GeneralNameBox);
  TrimBlanks(name);
  Settings->VirtualDirectoryName = HostText(name.c_str());
  Settings->CommandLineParameters = HostText(ControlTextOrEmpty(page, GeneralParametersBox).c_str());
  Settings->InitialCurrentDirectory = HostText(normalisedPath(ControlTextOrEmpty(page, GeneralInitialDirBox)).c_str());
  Settings->DeployDestination = HostText(normalisedPath(ControlTextOrEmpty(page, GeneralDestinationBox)).c_str());
  Settings->UseIISDefaultDirectory = IsChecked(page, GeneralIisDefaultRadio) ? 1 : 0;
  // CB_GETCURSEL answers CB_ERR when nothing is selected, and storing that would replace the style
  // with -1.
  const LRESULT style = SendDlgItemMessageW(page, GeneralWindowStyleList, CB_GETCURSEL, 0, 0);
  if (style != CB_ERR)  // a stored style out of range selects nothing: keep it
    Settings->WebWindowStyle = static_cast<std::int32_t>(style);
  // The file and mail manager icons have no controls here: they keep their stored values.
  Settings->DebugBuild = IsChecked(page, GeneralDebugRadio) ? 1 : 0;
  Settings->EnableDebugSymbol = IsChecked(page, GeneralDebugSymbolCheck) ? 1 : 0;
  // With the incremental button checked this gives 0, which BuildDeployParameters passes on as no
  // full build.
  Settings->IsFullBuild = IsChecked(page, GeneralFullRadio) ? 1 : 0;
  // Pages never opened are not saved: the run arguments follow a new name through this page.
  if (RunPage && !RunPage->Loaded)
    RunPage->RefreshRunArguments();
  return 1;
}
