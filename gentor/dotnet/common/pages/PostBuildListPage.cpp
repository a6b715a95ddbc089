/*
 * Edits two lists of command lines through one list view. The rows on screen are the working copy
 * of the type in ShownType: they are read back into that type's lines when the user switches the
 * type and when the page is saved, and blank rows are dropped on the way. Buttons change the rows
 * directly, while typed text arrives through the label-edit notifications. LoadPage must run
 * first, since notifications are ignored until it sets Loaded.
 */
#include "PostBuildListPage.h"

#include <commctrl.h>
#include <prsht.h>

#include "PageLists.h"
#include "PageText.h"
#include "PostBuildLines.h"

namespace {

constexpr int LineLimit = 1023;
// The combo box index becomes ShownType, so this order must match TypeLines: 0 Debug, 1 Release.
constexpr const wchar_t* BuildTypes[] = {L"Debug", L"Release"};

std::u16string itemText(HWND list, int index) {
  // Zeroed, so a row that cannot be read gives an empty text; longer texts are cut to 1023
  // characters.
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

PostBuildListPage::PostBuildListPage(void* generator, std::int32_t dialogTemplate, std::int32_t helpNumber,
                                     const PostBuildControls& controls, std::vector<std::u16string>* debugLines,
                                     std::vector<std::u16string>* releaseLines)
    : PropBasePage(generator, dialogTemplate, 32, helpNumber), Ids(controls), TypeLines{debugLines, releaseLines} {}

std::vector<std::u16string> PostBuildListPage::Lines(std::int32_t type) const {
  // Only 1 means Release; every other type reads the Debug list, and a missing list reads as
  // empty.
  const std::vector<std::u16string>* lines = TypeLines[type == 1 ? 1 : 0];
  return lines ? *lines : std::vector<std::u16string>();
}

void PostBuildListPage::StoreLines(std::int32_t type, const std::vector<std::u16string>& lines) {
  if (std::vector<std::u16string>* stored = TypeLines[type == 1 ? 1 : 0])
    *stored = lines;
}

HWND PostBuildListPage::list() const { return GetDlgItem(static_cast<HWND>(Window), Ids.List); }

std::vector<std::u16string> PostBuildListPage::entries() const {
  std::vector<std::u16string> texts;
  const int count = ListView_GetItemCount(list());
  for (int i = 0; i < count; ++i)
    texts.push_back(itemText(list(), i));
  return texts;
}

std::int32_t PostBuildListPage::LoadPage() {
  PrepareOneColumnList(list());
  for (const wchar_t* type : BuildTypes)
    SendDlgItemMessageW(static_cast<HWND>(Window), Ids.TypeList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
  SendDlgItemMessageW(static_cast<HWND>(Window), Ids.TypeList, CB_SETCURSEL, 0, 0);
  showLines();
  // Set last, so the item notifications sent while the list fills are ignored; showLines has
  // already set the buttons.
  Loaded = 1;
  return 1;
}

void PostBuildListPage::showLines() {
  // ShownType is -1 at the first call; storing then would overwrite the Debug lines with the still
  // empty list, because StoreLines takes -1 as Debug.
  if (ShownType >= 0)
    storeLines();
  ShownType = static_cast<std::int32_t>(SendDlgItemMessageW(static_cast<HWND>(Window), Ids.TypeList, CB_GETCURSEL, 0, 0));
  if (ShownType < 0)
    ShownType = 0;
  ListView_DeleteAllItems(list());
  int index = 0;
  for (const std::u16string& line : Lines(ShownType))
    insertLine(list(), index++, line);
  updateButtons();
}

void PostBuildListPage::storeLines() {
  // Goes by ShownType rather than the combo box, which already holds the new type when a switch is
  // reported.
  StoreLines(ShownType, StoredPostBuildLines(entries()));
}

void PostBuildListPage::updateButtons() {
  HWND page = static_cast<HWND>(Window);
  const PostBuildButtons state = PostBuildButtonState(static_cast<int>(ListView_GetSelectedCount(list())),
                                                      ListView_GetNextItem(list(), -1, LVNI_SELECTED),
                                                      ListView_GetItemCount(list()));
  EnableWindow(GetDlgItem(page, Ids.Delete), state.DeleteAndEdit);
  EnableWindow(GetDlgItem(page, Ids.Edit), state.DeleteAndEdit);
  EnableWindow(GetDlgItem(page, Ids.Up), state.MoveUp);
  EnableWindow(GetDlgItem(page, Ids.Down), state.MoveDown);
}

void PostBuildListPage::move(int step) {
  HWND view = list();
  const int from = ListView_GetNextItem(view, -1, LVNI_SELECTED);
  const int to = from + step;
  if (from < 0 || to < 0 || to >= ListView_GetItemCount(view))
    return;
  // The text is read before its row goes. Moving row 1 down: deleting it turns row 2 into row 1,
  // and inserting at 2 lands just below it, so the target needs no correction.
  const std::u16string text = itemText(view, from);
  ListView_DeleteItem(view, from);
  insertLine(view, to, text);
  selectAndFocus(view, to);
  PropSheet_Changed(GetParent(static_cast<HWND>(Window)), static_cast<HWND>(Window));
  SetDirty();
}

void PostBuildListPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND view = list();
  HWND page = static_cast<HWND>(Window);
  if (id == Ids.Add && code == BN_CLICKED) {
    // A label can be edited only while the list has the focus.
    SetFocus(view);
    const int at = ListView_GetItemCount(view);
    // The row starts empty; if the edit ends with it still blank, the end-of-edit notification
    // removes it.
    insertLine(view, at, u"");
    selectAndFocus(view, at);
    PropSheet_Changed(GetParent(page), page);
    ListView_EditLabel(view, at);
  } else if (id == Ids.Delete && code == BN_CLICKED) {
    const int selected = ListView_GetNextItem(view, -1, LVNI_SELECTED);
    if (selected >= 0)
      ListView_DeleteItem(view, selected);
    PropSheet_Changed(GetParent(page), page);
    SetDirty();
  } else if (id == Ids.Up || id == Ids.Down) {
    move(id == Ids.Up ? -1 : +1);
  } else if (id == Ids.Edit) {
    SetFocus(view);
    ListView_EditLabel(view, ListView_GetNextItem(view, -1, LVNI_SELECTED));
  } else if (id == Ids.TypeList && code == CBN_SELCHANGE) {
    showLines();
    return;  // switching the type changes nothing to apply
  }
  PropBasePage::OnCommand(code, id, control);
}

std::int32_t PostBuildListPage::IsAllowChanges(std::uint32_t, std::uintptr_t first, std::intptr_t) {
  return !(LOWORD(first) == Ids.TypeList && HIWORD(first) == CBN_SELCHANGE);
}

std::intptr_t PostBuildListPage::OnPageNotify(void* header) {
  auto* notify = static_cast<NMHDR*>(header);
  if (!Loaded || notify->idFrom != static_cast<UINT_PTR>(Ids.List))
    return 0;
  HWND view = list();
  switch (notify->code) {
    case LVN_ITEMCHANGED:
      if (reinterpret_cast<NMLISTVIEW*>(header)->uChanged & LVIF_STATE)
        updateButtons();
      break;
    case LVN_BEGINLABELEDITW:
      // The edit control lives only as long as one edit, so each edit subclasses a new one.
      SetWindowSubclass(ListView_GetEditControl(view), EditSubclassProc, 0, 0);
      break;
    case LVN_ENDLABELEDITW: {
      auto* edit = reinterpret_cast<NMLVDISPINFOW*>(header);
      const int index = edit->item.iItem;
      std::u16string candidate;
      // No text means the edit was cancelled: the row's own text is judged then, so an added row
      // left by Escape goes while an older line stays.
      if (edit->item.pszText) {
        candidate = reinterpret_cast<const char16_t*>(edit->item.pszText);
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

LRESULT CALLBACK PostBuildListPage::EditSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                        UINT_PTR id, DWORD_PTR) {
  // Without this the dialog manager would keep Return for the default button and the edit control
  // would never see it.
  if (message == WM_GETDLGCODE)
    return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTALLKEYS;
  if ((message == WM_KEYDOWN || message == WM_CHAR || message == 1087) && wParam == VK_RETURN) {
    // Return ends the edit (keeping the text) instead of pressing the sheet's default button.
    SetFocus(GetParent(window));
    return 0;
  }
  if (message == WM_NCDESTROY)
    RemoveWindowSubclass(window, EditSubclassProc, id);
  return DefSubclassProc(window, message, wParam, lParam);
}

std::int32_t PostBuildListPage::SavePage() {
  // The other type's lines were stored when the user switched away from it, or were never shown.
  storeLines();
  return 1;
}
