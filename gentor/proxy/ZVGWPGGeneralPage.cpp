/*
 * Shows the general settings of the project from a working copy and writes them back to that copy
 * only when an apply passes the library check. OnInitDialog fills the controls, OnCommand reacts
 * to single controls, and OnApply moves the values into copy_. The prefix takes another path:
 * leaving its field changes the generator's record at once and renames the proxies of the selected
 * ports, with no apply involved.
 */
#include "ZVGWPGGeneralPage.h"

#include <prsht.h>

#include "ProxyBuildRules.h"
#include "ProxyTexts.h"
#include "WizardPageRules.h"
#include "ZVIWPGGeneratorImpl.h"

ZVGWPGGeneralPage::ZVGWPGGeneralPage() {
  templateId_ = GeneralPageTemplate;
  helpId_ = 378;
}

INT_PTR ZVGWPGGeneralPage::OnInitDialog() {
  SetItemText(GeneralProjectName, copy_.ProjectName);
  EnableWindow(GetDlgItem(window_, GeneralProjectName), FALSE);
  SetItemText(GeneralLibrary, copy_.DeploymentLibrary);
  SetItemText(GeneralComments, copy_.Comments);
  CheckDlgButton(window_, GeneralClear, copy_.ClearLibrary ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window_, GeneralConfirm, copy_.ConfirmRemoval ? BST_CHECKED : BST_UNCHECKED);
  UpdateClearOptions();
  // The prefix lives in the project record itself, not in the working copy.
  if (generator_)
    SetItemText(GeneralPrefix, generator_->Info().Prefix);
  return 1;
}

// Runs at the start and on each click of the clear box, so the confirm box and its note follow
// that box's state.
void ZVGWPGGeneralPage::UpdateClearOptions() {
  const BOOL enabled = ConfirmOptionsEnabled(IsChecked(GeneralClear)) ? TRUE : FALSE;
  EnableWindow(GetDlgItem(window_, GeneralConfirm), enabled);
  EnableWindow(GetDlgItem(window_, GeneralClearNote), enabled);
}

INT_PTR ZVGWPGGeneralPage::OnCommand(UINT code, UINT id, HWND control) {
  if (id == GeneralClear && code == BN_CLICKED) {
    UpdateClearOptions();
    return 1;
  }
  if (id == GeneralBrowse && code == BN_CLICKED) {
    BrowseLibrary(GeneralLibrary);
    return 1;
  }
  // Names are rebuilt only when the text really differs, since AssignProxyNames overwrites the
  // proxy name of every port entry, however it was set before.
  if (id == GeneralPrefix && code == EN_KILLFOCUS && generator_) {
    std::u16string prefix = GetItemText(GeneralPrefix);
    if (prefix != generator_->Info().Prefix) {
      generator_->Info().Prefix = std::move(prefix);
      AssignProxyNames(generator_->Selection(), generator_->Info().Prefix.c_str());
    }
  }
  return ZVGWPGDialog::OnCommand(code, id, control);
}

void ZVGWPGGeneralPage::BrowseLibrary(int controlId) {
  std::u16string file = GetItemText(controlId);
  if (BrowseForSave(file, std::u16string(ProxyText(TextLibraryDialogTitle)),
                    FileDialogFilter(ProxyText(TextLibraryFilter), false),
                    std::u16string(ProxyText(TextLibraryExtensionDefault))))
    SetItemText(controlId, file);
}

bool ZVGWPGGeneralPage::ValidateLibrary() {
  const int problem = DeploymentLibraryProblem(GetItemText(GeneralLibrary));
  if (problem == 0)
    return true;
  ShowMessage(std::u16string(ProxyText(problem)));
  return false;
}

INT_PTR ZVGWPGGeneralPage::OnApply() {
  SendMessageW(GetParent(window_), PSM_UNCHANGED, reinterpret_cast<WPARAM>(window_), 0);
  // The check comes before the first assignment, so a refused apply leaves copy_ as it was.
  if (!ValidateLibrary())
    return 0;
  copy_.DeploymentLibrary = GetItemText(GeneralLibrary);
  copy_.ProjectName = GetItemText(GeneralProjectName);
  copy_.Comments = GetItemText(GeneralComments);
  copy_.ClearLibrary = IsChecked(GeneralClear) ? 1 : 0;
  copy_.ConfirmRemoval = IsChecked(GeneralConfirm) ? 1 : 0;
  return 1;
}
