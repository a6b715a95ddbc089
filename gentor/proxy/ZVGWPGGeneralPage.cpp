#include "ZVGWPGGeneralPage.h"

#include <commdlg.h>
#include <prsht.h>

#include <array>

#include "ModuleInstance.h"
#include "ProxyBuildRules.h"
#include "ProxyTexts.h"
#include "WizardPageRules.h"
#include "ZVIWPGGeneratorImpl.h"
#include "host/hostshared.h"

namespace {

const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

bool checked(HWND page, int id) { return SendDlgItemMessageW(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

ZVGWPGGeneralPage::ZVGWPGGeneralPage() {
  templateId_ = GeneralPageTemplate;
  helpId_ = 378;
}

INT_PTR ZVGWPGGeneralPage::OnInitDialog() {
  SetDlgItemTextW(window_, GeneralProjectName, wide(copy_.ProjectName));
  EnableWindow(GetDlgItem(window_, GeneralProjectName), FALSE);
  SetDlgItemTextW(window_, GeneralLibrary, wide(copy_.DeploymentLibrary));
  SetDlgItemTextW(window_, GeneralComments, wide(copy_.Comments));
  CheckDlgButton(window_, GeneralClear, copy_.ClearLibrary ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window_, GeneralConfirm, copy_.ConfirmRemoval ? BST_CHECKED : BST_UNCHECKED);
  UpdateClearOptions();
  // The prefix lives in the project record itself, not in the working copy.
  if (generator_)
    SetDlgItemTextW(window_, GeneralPrefix, wide(generator_->Info().Prefix));
  return 1;
}

void ZVGWPGGeneralPage::UpdateClearOptions() {
  const BOOL enabled = ConfirmOptionsEnabled(checked(window_, GeneralClear)) ? TRUE : FALSE;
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
  std::u16string title(ProxyText(TextLibraryDialogTitle));
  const std::u16string extension(ProxyText(TextLibraryExtensionDefault));
  const std::u16string filter = FileDialogFilter(ProxyText(TextLibraryFilter), false);
  std::array<wchar_t, MAX_PATH> file{};
  std::array<wchar_t, MAX_PATH> fileTitle{};
  GetDlgItemTextW(window_, controlId, file.data(), static_cast<int>(file.size()));
  OPENFILENAMEW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = window_;
  record.hInstance = static_cast<HINSTANCE>(ModuleInstance);
  record.lpstrFilter = wide(filter);
  record.nFilterIndex = 1;
  record.lpstrFile = file.data();
  record.nMaxFile = static_cast<DWORD>(file.size());
  record.lpstrFileTitle = fileTitle.data();
  record.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
  record.lpstrInitialDir = L"";
  record.lpstrTitle = wide(title);
  record.Flags = OFN_HIDEREADONLY;
  record.lpstrDefExt = wide(extension);
  if (ZVGetSaveFileName(&record))
    SetDlgItemTextW(window_, controlId, file.data());
}

bool ZVGWPGGeneralPage::ValidateLibrary() {
  const int problem = DeploymentLibraryProblem(GetItemText(GeneralLibrary));
  if (problem == 0)
    return true;
  const std::u16string text(ProxyText(problem));
  const std::u16string caption(ProxyText(TextCaption));
  MessageBoxW(window_, wide(text), wide(caption), MB_OK);
  return false;
}

INT_PTR ZVGWPGGeneralPage::OnApply() {
  SendMessageW(GetParent(window_), PSM_UNCHANGED, reinterpret_cast<WPARAM>(window_), 0);
  if (!ValidateLibrary())
    return 0;
  copy_.DeploymentLibrary = GetItemText(GeneralLibrary);
  copy_.ProjectName = GetItemText(GeneralProjectName);
  copy_.Comments = GetItemText(GeneralComments);
  copy_.ClearLibrary = checked(window_, GeneralClear) ? 1 : 0;
  copy_.ConfirmRemoval = checked(window_, GeneralConfirm) ? 1 : 0;
  return 1;
}
