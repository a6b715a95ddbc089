/*
 * Moves the general build settings between the dialog boxes and the settings object, and keeps the
 * rest of the sheet in step with the smart-client switch. Loading and clicking the switch both go
 * through ShowPublishPages, which updates the sheet, the setting and the two linked pages
 * together. Output paths are completed against the target's folder when the box loses focus and
 * again on saving.
 */
#include "WinFrmGeneralPage.h"

#include "build/HostEnvironment.h"
#include "PageResources.h"
#include "WinFrmResourceFilesPage.h"
#include "WinFrmSignPage.h"
#include "PageTexts.h"
#include "ZVRunInfo.h"
#include "host/ZVSession.h"
#include "host/genshared.h"

namespace {

constexpr std::int32_t kHelpNumber = 393;
// The sheet's indexes of the pages that exist only for a smart client project.
constexpr int kPublishPages[] = {8, 9, 10, 11};
constexpr int kNotifyPage = 10;

}  // namespace

WinFrmGeneralPage::WinFrmGeneralPage(void* generator, WinFrmProjectSettings* settings, ZVRunInfo* runInfo,
                                     const std::u16string& folderText)
    : WinFrmPage(generator, WINFRM_IDD_GENERAL_PAGE, kHelpNumber, settings), RunInfo(runInfo), FolderText(folderText) {}

std::int32_t WinFrmGeneralPage::LoadPage() {
  WinFrmProjectSettings& s = *Settings;
  // Without this session flag the switch is cleared in the settings as well as greyed, so an
  // earlier stored value cannot bring the publishing pages back.
  if (s.Session && (s.Session->Flags & 1)) {
    // Has to be set before ShowPublishPages runs below, which reads it to decide about the Notify
    // page.
    s.NotifyPageVisible = !s.IsOnlineOnly && s.UpdateMode != 0;
  } else {
    s.EnableSmartClient = 0;
    s.NotifyPageVisible = 0;
    EnableWindow(GetDlgItem(Page(), WINFRM_IDC_SMART_CLIENT), FALSE);
  }
  SetText(WINFRM_IDC_EXE_NAME, s.ExeFileName);
  SetText(WINFRM_IDC_OUTPUT_PATH, s.OutputPath);
  Check(WINFRM_IDC_DEBUG, s.DebugBuild != 0);
  Check(WINFRM_IDC_RELEASE, s.DebugBuild == 0);
  Check(WINFRM_IDC_FULL, s.FullBuild != 0);
  Check(WINFRM_IDC_INCREMENTAL, s.FullBuild == 0);
  Check(WINFRM_IDC_SMART_CLIENT, s.EnableSmartClient != 0);
  Check(WINFRM_IDC_DEBUG_SYMBOL, s.EnableDebugSymbol != 0);
  ShowPublishPages(s.EnableSmartClient != 0);
  return 1;
}

// Without a window only the sheet messages are skipped; the setting and the linked pages are still
// updated.
void WinFrmGeneralPage::ShowPublishPages(bool enable) {
  HWND sheet = Window ? GetParent(Page()) : nullptr;
  if (sheet) {
    for (int index : kPublishPages) {
      SendMessageW(sheet, enable ? WINFRM_PSM_SHOW_PAGE : WINFRM_PSM_HIDE_PAGE, static_cast<WPARAM>(index), 0);
      // The loop itself shows page 10, so the hide has to follow it. With the notifier not
      // allowed, the pass for 10 shows and hides it, and the sheet ends with 8, 9 and 11 visible.
      if (enable && !Settings->NotifyPageVisible)
        SendMessageW(sheet, WINFRM_PSM_HIDE_PAGE, kNotifyPage, 0);
    }
  }
  Settings->EnableSmartClient = enable ? 1 : 0;
  // Both page pointers start out null and are linked from outside, so either may be absent.
  if (ResourcePage)
    enable ? ResourcePage->ShowPublishTypeColumn() : ResourcePage->HidePublishTypeColumn();
  if (SignPage)
    SignPage->EnableManifestSigning(enable);
}

void WinFrmGeneralPage::CompleteOutputPath() {
  // The leading :: reaches the free function, since the plain name would find this member. With no
  // completed path the box is left alone.
  if (std::optional<std::u16string> completed = ::CompleteOutputPath(Text(WINFRM_IDC_OUTPUT_PATH), FolderText))
    SetText(WINFRM_IDC_OUTPUT_PATH, *completed);
}

std::u16string WinFrmGeneralPage::GetApplicationPath() const {
  return Text(WINFRM_IDC_OUTPUT_PATH) + u"\\" + HostEnvironment().ResolvePath(Text(WINFRM_IDC_EXE_NAME), FolderText);
}

void WinFrmGeneralPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  // Waits for the focus to leave, so a half-typed path is not completed under the user's hands.
  if (id == WINFRM_IDC_OUTPUT_PATH && code == EN_KILLFOCUS)
    CompleteOutputPath();
  else if (id == WINFRM_IDC_SMART_CLIENT)
    ShowPublishPages(Checked(WINFRM_IDC_SMART_CLIENT));
  else if (id == WINFRM_IDC_CHOOSE_OUTPUT && code == BN_CLICKED)
    ChooseFolderInto(WINFRM_IDC_OUTPUT_PATH, u"Choose Output Path",
                     u"Specify where to deploy project. Generated executable file and Zolvar system DLLs will be put in "
                     u"this directory.");
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t WinFrmGeneralPage::SavePage() {
  WinFrmProjectSettings& s = *Settings;
  // Saving can happen while the output box still has the focus, so the path is completed here too,
  // before the box is read.
  CompleteOutputPath();
  s.ExeFileName = NormalizedLocal(Text(WINFRM_IDC_EXE_NAME));
  s.OutputPath = NormalizedLocal(Text(WINFRM_IDC_OUTPUT_PATH));
  s.EnableSmartClient = Checked(WINFRM_IDC_SMART_CLIENT) ? 1 : 0;
  s.DebugBuild = Checked(WINFRM_IDC_DEBUG) ? 1 : 0;
  s.EnableDebugSymbol = Checked(WINFRM_IDC_DEBUG_SYMBOL) ? 1 : 0;
  s.FullBuild = Checked(WINFRM_IDC_FULL) ? 1 : 0;
  // Built from the normalised values just stored, whereas GetApplicationPath reads the boxes as
  // they stand.
  if (RunInfo)
    RunInfo->Application = (s.OutputPath + u"\\" + HostEnvironment().ResolvePath(s.ExeFileName, FolderText)).c_str();
  return 1;
}
