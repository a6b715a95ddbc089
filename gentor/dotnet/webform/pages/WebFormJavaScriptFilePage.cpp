/*
 * Copies the script paths from the settings into a one-column list, lets the buttons add and
 * delete rows, and rebuilds the settings from the rows on saving. Between LoadPage and SavePage
 * the list control is the only place that holds the edits.
 */
#include "WebFormJavaScriptFilePage.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "HostText.h"
#include "common/pages/PageLists.h"
#include "PageResources.h"

namespace {
constexpr int JavaScriptHelpNumber = 392;
}  // namespace

WebFormJavaScriptFilePage::WebFormJavaScriptFilePage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormJavaScriptDialog, JavaScriptHelpNumber, settings) {}

std::int32_t WebFormJavaScriptFilePage::LoadPage() {
  HWND list = GetDlgItem(static_cast<HWND>(Window), JavaScriptList);
  PrepareOneColumnList(list);
  // An entry whose text is null gets no row, so the next save drops it from the settings.
  for (const CZV_String& file : Settings->JavaScriptFiles)
    if (file.GetText())
      InsertPathItem(file.GetText(), list);
  // Done after the rows are in, because LVSCW_AUTOSIZE measures the items present at the time of
  // the call.
  ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
  return 1;
}

void WebFormJavaScriptFilePage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND list = GetDlgItem(static_cast<HWND>(Window), JavaScriptList);
  if (id == JavaScriptAddButton && code == BN_CLICKED)
    AddChosenFilesToList(*this, list, JavaScriptChooserTitle, JavaScriptChooserFilter);
  else if (id == JavaScriptDeleteButton && code == BN_CLICKED)
    DeleteSelectedPaths(*this, list);
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WebFormJavaScriptFilePage::OnPageNotify(void* header) {
  auto* notify = static_cast<NMHDR*>(header);
  // Only a state change can alter the selection, so other item changes are ignored.
  if (notify->idFrom == JavaScriptList && notify->code == LVN_ITEMCHANGED &&
      (reinterpret_cast<NMLISTVIEW*>(header)->uChanged & LVIF_STATE)) {
    HWND list = GetDlgItem(static_cast<HWND>(Window), JavaScriptList);
    EnableWindow(GetDlgItem(static_cast<HWND>(Window), JavaScriptDeleteButton), ListView_GetSelectedCount(list) > 0);
  }
  return 0;
}

std::int32_t WebFormJavaScriptFilePage::SavePage() {
  // Emptied first, since the loop appends the whole list on each save.
  Settings->ClearJavaScriptFiles();
  for (const std::u16string& path : ListTexts(GetDlgItem(static_cast<HWND>(Window), JavaScriptList)))
    Settings->JavaScriptFiles.push_back(HostText(path.c_str()));
  return 1;
}
