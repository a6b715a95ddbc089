/*
 * Moves the run arguments and the start folder between RunInfo and the page's boxes: LoadPage
 * shows them and SavePage writes them back, and both leave everything alone when there is no
 * RunInfo. The application box is filled from the General page whenever this page becomes active,
 * and SavePage does not store it.
 */
#include "WinFrmRunPage.h"

#include <commctrl.h>

#include "WinFrmGeneralPage.h"
#include "PageResources.h"
#include "ZVRunInfo.h"

namespace {

constexpr std::int32_t kHelpNumber = 402;

// A null text becomes an empty string, because a u16string must not be built from a null pointer.
std::u16string textOf(const CZV_String& text) { return text.GetText() ? text.GetText() : u""; }

}  // namespace

WinFrmRunPage::WinFrmRunPage(void* generator, WinFrmProjectSettings* settings, ZVRunInfo* runInfo)
    : WinFrmPage(generator, WINFRM_IDD_RUN_PAGE, kHelpNumber, settings), RunInfo(runInfo) {}

std::int32_t WinFrmRunPage::LoadPage() {
  if (RunInfo) {
    SetText(WINFRM_IDC_RUN_ARGUMENTS, textOf(RunInfo->Arguments));
    SetText(WINFRM_IDC_RUN_START_IN, textOf(RunInfo->StartIn));
  }
  return 1;
}

std::intptr_t WinFrmRunPage::OnPageNotify(void* header) {
  const auto* notice = static_cast<const NMHDR*>(header);
  if (notice && notice->code == PSN_SETACTIVE && GeneralPage) {
    // Showing the program the General page now names is no change of this page.
    const std::int32_t was = TrackChanges;
    TrackChanges = 0;
    SetText(WINFRM_IDC_RUN_APPLICATION, GeneralPage->GetApplicationPath());
    // A nonzero value comes back unchanged, while 0 becomes 1, so tracking is on after an
    // activation.
    TrackChanges = was ? was : 1;
  }
  return 1;
}

void WinFrmRunPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  if (id == WINFRM_IDC_RUN_CHOOSE && code == BN_CLICKED)
    ChooseFolderInto(WINFRM_IDC_RUN_START_IN, u"Start in", u"Choose the folder the program starts in.");
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t WinFrmRunPage::SavePage() {
  if (RunInfo) {
    RunInfo->Arguments = Text(WINFRM_IDC_RUN_ARGUMENTS).c_str();
    RunInfo->StartIn = Text(WINFRM_IDC_RUN_START_IN).c_str();
  }
  return 1;
}
