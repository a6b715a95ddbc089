/*
 * Edits the Debug and Release post-build lines through a single list view. ShownType says which of
 * the two vectors in Settings the rows belong to; showLines stores the rows there before it loads
 * the other type, and SavePage stores the rows shown last. Text is typed by label editing, which
 * OnPageNotify starts and finishes. The buttons follow the selection and row count through
 * updateButtons.
 */
#include "WebFormPostBuildPage.h"

#include <commctrl.h>
#include <prsht.h>

#include "HostText.h"
#include "PageLists.h"
#include "PageText.h"
#include "PostBuildLines.h"
#include "WebFormPageResources.h"

namespace {

constexpr int PostBuildHelpNumber = 449;
// Longest text read back from a row, without the terminator; the rest of a longer row is cut.
constexpr int LineLimit = 1023;
// The position is the type number used by ShownType and lines(), so the order must stay Debug,
// Release.
constexpr const wchar_t* BuildTypes[] = {L"Debug", L"Release"};

std::u16string itemText(HWND list, int index) {
  wchar_t buffer[LineLimit + 1] = {};
  ListView_GetItemText(list, index, 0, buffer, LineLimit + 1);
  return reinterpret_cast<const char16_t*>(buffer);
}

void insertLine(HWND list, int index, const std::u16string& text) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(text.c_str()));
  ListView_InsertItem(list, &item);
}

void selectAndFocus(HWND list, int index) {
  ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

}  // namespace

WebFormPostBuildPage::WebFormPostBuildPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormPostBuildDialog, PostBuildHelpNumber, settings) {}

HWND WebFormPostBuildPage::list() const { return GetDlgItem(static_cast<HWND>(Window), PostBuildList); }

// Returns the vector inside Settings, not a copy, so storeLines changes the settings directly. Any
// type other than 1 gives the Debug lines.
std::vector<CZV_String>& WebFormPostBuildPage::lines(std::int32_t type) {
  return type == 1 ? Settings->PostBuildRCmdLines : Settings->PostBuildCmdLines;
}

std::vector<std::u16string> WebFormPostBuildPage::entries() const {
  std::vector<std::u16string> texts;
  const int count = ListView_GetItemCount(list());
  for (int i = 0; i < count; ++i)
    texts.push_back(itemText(list(), i));
  return texts;
}

std::int32_t WebFormPostBuildPage::LoadPage() {
  PrepareOneColumnList(list());
  for (const wchar_t* type : BuildTypes)
    SendDlgItemMessageW(static_cast<HWND>(Window), PostBuildTypeList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
  // CB_SETCURSEL sends no CBN_SELCHANGE, so showLines has to be called by hand afterwards.
  SendDlgItemMessageW(static_cast<HWND>(Window), PostBuildTypeList, CB_SETCURSEL, 0, 0);
  showLines();
  // Set last, because OnPageNotify ignores the list's notifications until the first fill is done.
  Loaded = 1;
  return 1;
}

void WebFormPostBuildPage::showLines() {
  // ShownType is -1 on the first call. Storing then would overwrite the Debug lines with the still
  // empty list.
  if (ShownType >= 0)
    storeLines();
  ShownType = static_cast<std::int32_t>(SendDlgItemMessageW(static_cast<HWND>(Window), PostBuildTypeList, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL answers -1 when nothing is chosen; Debug is shown then.
  if (ShownType < 0)
    ShownType = 0;
  ListView_DeleteAllItems(list());
  int index = 0;
  for (const CZV_String& line : lines(ShownType))
    insertLine(list(), index++, line.GetText() ? line.GetText() : u"");
  updateButtons();
}

// Must run while ShownType still names the type whose rows are in the list, otherwise the lines
// land in the other vector.
void WebFormPostBuildPage::storeLines() {
  std::vector<CZV_String>& stored = lines(ShownType);
  stored.clear();
  for (const std::u16string& line : StoredPostBuildLines(entries()))
    stored.push_back(HostText(line.c_str()));
}

void WebFormPostBuildPage::updateButtons() {
  HWND page = static_cast<HWND>(Window);
  const PostBuildButtons state = PostBuildButtonState(static_cast<int>(ListView_GetSelectedCount(list())),
                                                      ListView_GetNextItem(list(), -1, LVNI_SELECTED),
                                                      ListView_GetItemCount(list()));
  EnableWindow(GetDlgItem(page, PostBuildDeleteButton), state.DeleteAndEdit);
  EnableWindow(GetDlgItem(page, PostBuildEditButton), state.DeleteAndEdit);
  EnableWindow(GetDlgItem(page, PostBuildUpButton), state.MoveUp);
  EnableWindow(GetDlgItem(page, PostBuildDownButton), state.MoveDown);
}

// Moves the first selected row by step. With no selection, from is -1 and step +1 would give to =
// 0, which looks valid, so from is checked as well. A move past either end does nothing.
void WebFormPostBuildPage::move(int step) {
  HWND view = list();
  const int from = ListView_GetNextItem(view, -1, LVNI_SELECTED);
  const int to = from + step;
  if (from < 0 || to < 0 || to >= ListView_GetItemCount(view))
    return;
  const std::u16string text = itemText(view, from);
  ListView_DeleteItem(view, from);
  // After the deletion, to is the right place in both directions: moving A down in A, B, C leaves
  // B, C, and inserting at 1 gives B, A, C.
  insertLine(view, to, text);
  selectAndFocus(view, to);
  PropSheet_Changed(GetParent(static_cast<HWND>(Window)), static_cast<HWND>(Window));
  SetDirty();
}

void WebFormPostBuildPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND view = list();
  switch (id) {
    case PostBuildAddButton:
      if (code == BN_CLICKED) {
        // A label can be edited only while the list has the focus.
        SetFocus(view);
        const int at = ListView_GetItemCount(view);
        insertLine(view, at, u"");
        selectAndFocus(view, at);
        PropSheet_Changed(GetParent(static_cast<HWND>(Window)), static_cast<HWND>(Window));
        ListView_EditLabel(view, at);
      }
      break;
    case PostBuildDeleteButton:
      if (code == BN_CLICKED) {
        const int selected = ListView_GetNextItem(view, -1, LVNI_SELECTED);
        if (selected >= 0)
          ListView_DeleteItem(view, selected);
        PropSheet_Changed(GetParent(static_cast<HWND>(Window)), static_cast<HWND>(Window));
        SetDirty();
      }
      break;
    case PostBuildUpButton:
      move(-1);
      break;
    case PostBuildDownButton:
      move(+1);
      break;
    case PostBuildEditButton:
      SetFocus(view);
      ListView_EditLabel(view, ListView_GetNextItem(view, -1, LVNI_SELECTED));
      break;
    case PostBuildTypeList:
      if (code == CBN_SELCHANGE) {
        showLines();
        return;  // switching the type changes nothing to apply
      }
      break;
    default:
      break;
  }
  PropBasePage::OnCommand(code, id, control);
}

// Answers 0 only for a new choice in the type list. As in WM_COMMAND, the low word is the control
// number and the high word the notification code.
std::int32_t WebFormPostBuildPage::IsAllowChanges(std::uint32_t, std::uintptr_t first, std::intptr_t) {
  return !(LOWORD(first) == PostBuildTypeList && HIWORD(first) == CBN_SELCHANGE);
}

std::intptr_t WebFormPostBuildPage::OnPageNotify(void* header) {
  auto* notify = static_cast<NMHDR*>(header);
  if (!Loaded || notify->idFrom != PostBuildList)
    return 0;
  HWND view = list();
  switch (notify->code) {
    case LVN_ITEMCHANGED:
      if (reinterpret_cast<NMLISTVIEW*>(header)->uChanged & LVIF_STATE)
        updateButtons();
      break;
    case LVN_BEGINLABELEDITW:
      // The edit control exists only for one edit, so it is subclassed anew each time.
      SetWindowSubclass(ListView_GetEditControl(view), EditSubclassProc, 0, 0);
      break;
    case LVN_ENDLABELEDITW: {
      auto* edit = reinterpret_cast<NMLVDISPINFOW*>(header);
      const int index = edit->item.iItem;
      std::u16string candidate;
      // The text is null when the edit was cancelled. The row's own text decides then, so
      // cancelling a newly added, still empty row removes it.
      if (edit->item.pszText) {
        candidate = reinterpret_cast<const char16_t*>(edit->item.pszText);
        // Set by hand, so that keeping the text does not depend on the 0 returned for this
        // notification.
        ListView_SetItemText(view, index, 0, edit->item.pszText);
      } else {
        candidate = itemText(view, index);
      }
      selectAndFocus(view, index);
      // A line left blank disappears; the stored text itself keeps its blanks.
      if (TrimmedBlanks(candidate).empty())
        ListView_DeleteItem(view, index);
      break;
    }
    default:
      break;
  }
  return 0;
}

LRESULT CALLBACK WebFormPostBuildPage::EditSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                        UINT_PTR id, DWORD_PTR) {
  // Asks the dialog manager to pass every key to the edit control; otherwise Return would not
  // arrive here.
  if (message == WM_GETDLGCODE)
    return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTALLKEYS;
  if ((message == WM_KEYDOWN || message == WM_CHAR || message == 1087) && wParam == VK_RETURN) {
    // Return ends the edit (keeping the text) instead of pressing the sheet's default button.
    SetFocus(GetParent(window));
    return 0;
  }
  // The subclass has to be taken off before its window is gone.
  if (message == WM_NCDESTROY)
    RemoveWindowSubclass(window, EditSubclassProc, id);
  return DefSubclassProc(window, message, wParam, lParam);
}

// Storing the shown type is enough, since showLines stored the other one when the type was
// switched.
std::int32_t WebFormPostBuildPage::SavePage() {
  storeLines();
  return 1;
}
