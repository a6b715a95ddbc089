/*
 * Edits the program to run and works out its arguments from the address of the application. The
 * address is built from the boxes of the General and Deploy pages, with the stored settings as
 * fallback, and is computed again each time the page becomes active because those boxes may have
 * changed. SavePage writes both values to RunInfo, which may be null.
 */
#include "WebFormRunProjectPage.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "ApplicationAddress.h"
#include "common/pages/PageControls.h"
#include "PageResources.h"
#include "ZVRunInfo.h"
#include "host/genshared.h"

namespace {

constexpr int RunHelpNumber = 403;

std::u16string textOf(const CZV_String& text) { return text.GetText() ? text.GetText() : u""; }

}  // namespace

WebFormRunProjectPage::WebFormRunProjectPage(void* generator, WebFormProjectSettings* settings, ZVRunInfo* runInfo)
    : WebFormPage(generator, WebFormRunDialog, RunHelpNumber, settings), RunInfo(runInfo) {}

std::int32_t WebFormRunProjectPage::LoadPage() {
  SetControlText(static_cast<HWND>(Window), RunApplicationBox, RunInfo ? RunInfo->Application.GetText() : nullptr);
  Loaded = 1;
  return 1;
}

void WebFormRunProjectPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  if (id == RunChooseButton && code == BN_CLICKED) {
    char16_t program[ZV_PATH_CHARS] = {};
    const std::u16string shown = ControlTextOrEmpty(static_cast<HWND>(Window), RunApplicationBox);
    // copy returns the number of characters copied, which is where the terminator belongs: 12
    // characters put it at index 12. The limit keeps that index inside the buffer.
    program[shown.copy(program, ZV_PATH_CHARS - 1)] = 0;
    if (ChooseRunTabApplicationFileName(program) == 1)
      SetControlText(static_cast<HWND>(Window), RunApplicationBox, program);
  }
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WebFormRunProjectPage::OnPageNotify(void* header) {
  if (static_cast<NMHDR*>(header)->code == static_cast<UINT>(PSN_SETACTIVE)) {
    const std::u16string url = ComputeApplicationUrl();
    // Untracked, so that merely opening the tab does not mark the page as changed.
    Untracked([&] { SetControlText(static_cast<HWND>(Window), RunArgumentsBox, url); });
  }
  return 1;
}

std::u16string WebFormRunProjectPage::ComputeApplicationUrl() const {
  const std::u16string name =
      GeneralPage ? ControlTextOrEmpty(static_cast<HWND>(GeneralPage->Window), GeneralNameBox) : std::u16string();
  // No value and an empty string differ here: only a box that could not be read falls back to the
  // stored server name, while a box the user emptied counts as empty.
  std::optional<std::u16string> server =
      DeployPage ? ControlText(static_cast<HWND>(DeployPage->Window), DeployServerBox) : std::nullopt;
  if (!server)
    server = textOf(Settings->ServerName);
  // With the General page never opened its box cannot be read: the stored name serves.
  const std::u16string shownName =
      GeneralPage && GeneralPage->Window ? name : textOf(Settings->VirtualDirectoryName);
  return RunApplicationUrl(RunInfo ? textOf(RunInfo->Arguments) : std::u16string(), *server, shownName);
}

void WebFormRunProjectPage::RefreshRunArguments() {
  if (!RunInfo)
    return;
  // Typed text goes into RunInfo->Arguments first because ComputeApplicationUrl passes that field
  // on to RunApplicationUrl. The computed result then replaces it, so swapping the two steps would
  // lose what was typed.
  const std::optional<std::u16string> typed = ControlText(static_cast<HWND>(Window), RunArgumentsBox);
  if (typed && !typed->empty())
    RunInfo->Arguments = typed->c_str();
  RunInfo->Arguments = ComputeApplicationUrl().c_str();
  // The stored arguments are updated even without a window; only the display needs one.
  if (Window)
    Untracked([&] { SetControlText(static_cast<HWND>(Window), RunArgumentsBox, RunInfo->Arguments.GetText()); });
}

std::int32_t WebFormRunProjectPage::SavePage() {
  if (RunInfo)
    RunInfo->Application = ControlTextOrEmpty(static_cast<HWND>(Window), RunApplicationBox).c_str();
  RefreshRunArguments();
  return 1;
}
