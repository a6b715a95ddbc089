/*
 * Keeps the list of files and folders to deploy, with the list view itself as the working copy
 * between LoadPage and SavePage. Column 0 holds the path relative to the target folder, the item
 * data holds the subfolder switch, and an optional third column holds the publish type as text.
 * Rows come from the settings, from the file and folder choosers or from .zvr lists. Clicks in the
 * switch and type columns are caught by ListSubclassProc, which finds its page through gPage.
 * SavedNames and SavedTypes carry the type texts over while the third column is away.
 */
#include "WinFrmResourceFilesPage.h"

#include <commctrl.h>

#include "ModuleInstance.h"
#include "common/pages/ModuleText.h"
#include "common/pages/PageLists.h"
#include "ResourceDirectoryBrowser.h"
#include "TextCompare.h"
#include "common/pages/TextFileContent.h"
#include "PageResources.h"
#include "PageStrings.h"
#include "PageTexts.h"
#include "ResourceChoice.h"
#include "Strings.h"
#include "ZvrRows.h"
#include "common/pages/ZvrImport.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr std::int32_t kHelpNumber = 399;
// Counts the terminating zero, so a cell is read up to 259 characters.
constexpr int kPathChars = 260;
constexpr int kTypeChars = 100;
// A private message the page posts to its own list; ListSubclassProc answers it by opening the
// drop-down.
constexpr UINT kFocusDropDown = WM_USER + 1;
constexpr UINT_PTR kListSubclass = 1;

// The closing backslash is the only mark of a folder: "images\" is one, "logo.png" is not. The
// length test keeps an empty cell from being read before its start.
bool isFolderRow(HWND list, int item) {
  wchar_t text[kPathChars] = {};
  ListView_GetItemText(list, item, 0, text, kPathChars);
  const std::size_t length = wcslen(text);
  return length && text[length - 1] == L'\\';
}

// One Resource Files page at a time: the list's procedure reaches it through this.
WinFrmResourceFilesPage* gPage = nullptr;

int clientWidth(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  return client.right - client.left;
}

}  // namespace

// The settings must not be null, as the smart-client switch is read from them here.
WinFrmResourceFilesPage::WinFrmResourceFilesPage(void* generator, WinFrmProjectSettings* settings,
                                                 const std::u16string& targetFolder)
    : WinFrmPage(generator, WINFRM_IDD_RESOURCE_PAGE, kHelpNumber, settings),
      TargetFolder(WinFrmTrimmedBaseFolder(targetFolder)),
      SmartClient(settings->EnableSmartClient != 0) {}

WinFrmResourceFilesPage::~WinFrmResourceFilesPage() {
  Checks.Destroy();
  // Cleared only if it names this page, so that a newer page stays reachable and the list's
  // procedure never follows a pointer to a destroyed one.
  if (gPage == this)
    gPage = nullptr;
}

// Null before the window exists. The column switches rely on this, since they can be called
// without an open page.
HWND WinFrmResourceFilesPage::List() const { return Window ? GetDlgItem(Page(), WINFRM_IDC_RESOURCE_LIST) : nullptr; }

std::u16string WinFrmResourceFilesPage::CellText(int row, int column) const {
  wchar_t text[kPathChars] = {};
  ListView_GetItemText(List(), row, column, text, kPathChars);
  return zv::u16string(text);
}

std::int32_t WinFrmResourceFilesPage::LoadPage() {
  // Set before the list is subclassed, so the procedure finds its page from its first message on.
  gPage = this;
  HWND list = List();
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
  SetWindowSubclass(list, ListSubclassProc, kListSubclass, 0);
  const int width = clientWidth(list);
  // In 24ths of the client width: a list 480 pixels wide gets 300 for the names and 100 for the
  // switch.
  InsertTitledColumn(list, 0, WINFRM_IDS_RESOURCE_NAME_COLUMN, width * 15 / 24);
  InsertTitledColumn(list, 1, WINFRM_IDS_SUBFOLDERS_COLUMN, width * 5 / 24);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR32, 2, 1);
  for (int id : {WINFRM_ICON_FOLDER, WINFRM_ICON_FILE}) {
    HICON icon = static_cast<HICON>(
        LoadImageW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0));
    (id == WINFRM_ICON_FOLDER ? FolderImage : FileImage) = ImageList_AddIcon(images, icon);
    if (icon)
      DestroyIcon(icon);
  }
  ListView_SetImageList(list, images, LVSIL_SMALL);
  Checks.Create();
  {
    NoRedraw quiet(list);
    for (const WinFrmResourceFile& entry : Settings->ResourceFiles) {
      const char16_t* path = entry.FileName.c_str();
      PropBasePage::AddOneFileToListView(path, list, PropBasePage::ResourceItemIsFolder(path) ? FolderImage : FileImage);
      // The row is found again by its text, and its item data becomes 1 for a folder saved with
      // subfolders, otherwise 0.
      SetListItemParamByText(list, entry.FileName, entry.Recursive == 1);
    }
    if (SmartClient) {
      // The saved types go through the same two lists that a hidden column leaves behind, so
      // ShowPublishTypeColumn needs just one way to fill its cells. Clearing first keeps older
      // entries from matching ahead of these.
      SavedNames.clear();
      SavedTypes.clear();
      for (const WinFrmResourceFile& entry : Settings->ResourceFiles) {
        SavedNames.push_back(entry.FileName);
        SavedTypes.push_back(PublishTypeText(entry.Status));
      }
      ShowPublishTypeColumn();
    }
  }
  return 1;
}

void WinFrmResourceFilesPage::ShowPublishTypeColumn() {
  // Recorded even when there is no list yet; LoadPage then adds the column once the window is
  // there.
  SmartClient = true;
  HWND list = List();
  // A column that is already shown is left alone, so repeated calls do not add a second one.
  if (TypeColumn >= 0 || !list)
    return;
  InsertTitledColumn(list, 2, WINFRM_IDS_PUBLISH_TYPE_COLUMN, clientWidth(list) / 4 - GetSystemMetrics(SM_CXVSCROLL));
  TypeColumn = 2;
  const int count = ListView_GetItemCount(list);
  for (int row = 0; row < count; ++row) {
    const std::u16string name = CellText(row, 0);
    // A row without a remembered type, such as one added while the column was hidden, gets the
    // text of type 0. Names are matched without regard to case and the first match wins.
    std::u16string type = PublishTypeText(0);
    for (std::size_t i = 0; i < SavedNames.size(); ++i)
      if (EqualIgnoringCase(SavedNames[i], name)) {
        type = SavedTypes[i];
        break;
      }
    ListView_SetItemText(list, row, TypeColumn, const_cast<wchar_t*>(Wide(type)));
  }
}

void WinFrmResourceFilesPage::HidePublishTypeColumn() {
  SmartClient = false;
  HWND list = List();
  if (TypeColumn < 0 || !list)
    return;
  // The texts have to be collected before the column is deleted, because the cells are their only
  // store. The lists are rebuilt from the present rows, so removed rows are forgotten.
  SavedNames.clear();
  SavedTypes.clear();
  const int count = ListView_GetItemCount(list);
  for (int row = 0; row < count; ++row) {
    SavedNames.push_back(CellText(row, 0));
    SavedTypes.push_back(CellText(row, TypeColumn).substr(0, kTypeChars - 1));
  }
  ListView_DeleteColumn(list, TypeColumn);
  TypeColumn = -1;
}

// New rows arrive with an empty type cell. OnCommand calls this after each way of adding rows, and
// cells that already have a text keep it.
void WinFrmResourceFilesPage::FillEmptyTypes() const {
  HWND list = List();
  if (TypeColumn < 0)
    return;
  const int count = ListView_GetItemCount(list);
  for (int row = 0; row < count; ++row)
    if (CellText(row, TypeColumn).empty())
      ListView_SetItemText(list, row, TypeColumn, const_cast<wchar_t*>(zv::wide(PublishTypeText(0))));
}

void WinFrmResourceFilesPage::AddRow(const std::u16string& text, bool folder) {
  HWND list = List();
  // Only a true result from the insertion marks the page as changed; the row with this text is
  // selected either way.
  if (PropBasePage::AddOneFileToListView(text.c_str(), list, folder ? FolderImage : FileImage))
    SetDirty();
  PropBasePage::SetItemSelected(list, text.c_str());
}

void WinFrmResourceFilesPage::AddFiles() {
  const auto chosen = ChooseFiles(Page(), WINFRM_IDS_RESOURCE_FILES_TITLE, WINFRM_IDS_RESOURCE_FILES_FILTER, 1);
  if (!chosen)
    return;
  NoRedraw quiet(List());
  // Dropping the old selection leaves just the rows of this choice selected.
  PropBasePage::UnSelectAllItems(List());
  std::u16string outside;  // the first chosen file that is left out, named in the refusal
  for (const std::u16string& file : *chosen) {
    // Rows are relative to the target folder; a file elsewhere would not be found when deployed.
    if (const auto relative = WinFrmRelativeToBase(file, TargetFolder))
      AddRow(*relative, false);
    else if (outside.empty())
      outside = file;
  }
  // Told once, after the loop: files inside the target folder are added even if others are
  // refused, and only the first refused one is named.
  if (!outside.empty())
    Refuse(zv::format(u"" WINFRM_TEXT_RESOURCE_OUTSIDE, outside).c_str());
}

void WinFrmResourceFilesPage::AddFolder() {
  char16_t target[kPathChars] = {};
  GetTargetPath(target);
  // With no folder remembered from an earlier choice, browsing starts in the target folder.
  if (!*PropBasePage::GetLastFileOpenPath())
    PropBasePage::SetLastFileOpenPath(target);
  const std::u16string initial = PropBasePage::GetLastFileOpenPath();
  wchar_t chosen[kPathChars] = {};
  if (!BrowseForResourceDirectory(chosen, zv::wide(target), Page(), Wide(initial), zv::wide(target), nullptr))
    return;
  PropBasePage::SetLastFileOpenPath(zv::u16(chosen));
  const auto relative = WinFrmRelativeToBase(zv::u16string(chosen), TargetFolder);
  if (!relative)
    return;  // the chooser confines the choice to the target folder
  std::u16string row = *relative;
  // isFolderRow knows a folder by this ending, so "images" has to become "images\" before it goes
  // into the list.
  if (row.back() != u'\\')
    row += u'\\';
  NoRedraw quiet(List());
  AddRow(row, true);
  // A chosen folder starts with its subfolders included; a click in the second column turns that
  // off.
  SetListItemParamByText(List(), row, true);
}

void WinFrmResourceFilesPage::ImportResourceList(const std::u16string& path) {
  const auto text = ReadTextFileContent(path);
  if (!text)
    return;
  // TargetFolder is kept without its closing backslash, so it is added for the comparison.
  const WinFrmZvrRows rows = ZvrRowsInTarget(*text, TargetFolder + u"\\");
  // A row is a folder when it ends with a backslash: rows are relative to the target folder, so
  // nothing on the disk is asked about them here.
  if (MergePathsIntoList(List(), rows.Rows, FolderImage, FileImage, FolderImageRule::ClosingBackslash))
    SetDirty();
  // Lines outside the target folder do not stop the import: the others are merged first, then one
  // message names the list file.
  if (rows.Refused) {
    const std::u16string message = zv::format(ModuleText(WINFRM_IDS_ZVR_OUTSIDE), path);
    ShowMessage(Page(), message, WINFRM_IDS_ZVR_OUTSIDE_CAPTION, MB_OK | MB_ICONEXCLAMATION);
  }
}

void WinFrmResourceFilesPage::SearchResourceLists() {
  const auto chosen = ChooseFiles(Page(), WINFRM_IDS_ZVR_TITLE, WINFRM_IDS_ZVR_FILTER, 1);
  if (!chosen)
    return;
  PropBasePage::UnSelectAllItems(List());
  // All names are checked before anything is imported. If the second of three files has the wrong
  // extension, none of the three is read.
  for (const std::u16string& file : *chosen)
    if (!HasZvrExtension(file)) {
      ShowMessage(Page(), ModuleText(WINFRM_IDS_ZVR_EXTENSION), WINFRM_IDS_ZVR_EXTENSION_CAPTION,
                  MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  NoRedraw quiet(List());
  // The batch works with Filling, which OnPageNotify tests before it follows the selection. Being
  // declared after the redraw guard, it ends before that guard does.
  const SelectionBatch batch(Filling, Page(), WINFRM_IDC_RESOURCE_DELETE, List(), ListSubclassProc, kListSubclass);
  for (const std::u16string& file : *chosen)
    ImportResourceList(file);
}

void WinFrmResourceFilesPage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  if (code == BN_CLICKED) {
    switch (id) {
      case WINFRM_IDC_RESOURCE_ADD_FILES:
        AddFiles();
        FillEmptyTypes();
        SetFocus(List());
        break;
      case WINFRM_IDC_RESOURCE_DELETE:
        PropBasePage::DeleteListViewSelectedItem(List());
        Changed();
        SetDirty();
        break;
      case WINFRM_IDC_RESOURCE_SEARCH:
        SearchResourceLists();
        FillEmptyTypes();
        SetFocus(List());
        break;
      case WINFRM_IDC_RESOURCE_ADD_FOLDER:
        AddFolder();
        FillEmptyTypes();
        SetFocus(List());
        break;
      default:
        break;
    }
  }
  // Runs for every command, so the base class also sees the clicks handled above.
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WinFrmResourceFilesPage::OnPageNotify(void* header) {
  const auto* notify = static_cast<NMHDR*>(header);
  // The switch column gets the first say, with isFolderRow telling it which rows carry a switch.
  // Its answer, when there is one, is final.
  if (const auto answer = CheckColumnNotify(*notify, WINFRM_IDC_RESOURCE_LIST, Checks, isFolderRow))
    return *answer;
  // Only state changes matter to the Delete button. During a batch they are skipped, as otherwise
  // each inserted or selected row would trigger an update.
  if (!Filling && notify->code == LVN_ITEMCHANGED && (reinterpret_cast<const NMLISTVIEW*>(header)->uChanged & LVIF_STATE))
    FollowSelection(Page(), WINFRM_IDC_RESOURCE_DELETE, List());
  return 0;
}

std::int32_t WinFrmResourceFilesPage::SavePage() {
  HWND list = List();
  // The settings are rebuilt from the rows, so the old entries have to go first or they would be
  // stored twice.
  Settings->ClearResourceFiles();
  const int count = ListView_GetItemCount(list);
  for (int row = 0; row < count; ++row) {
    WinFrmResourceFile entry;
    entry.FileName = CellText(row, 0);
    entry.Recursive = ItemParam(list, row) ? 1 : 0;
    // Without the type column there is no text to read, and the entry is stored with type 0.
    entry.Status = SmartClient && TypeColumn >= 0 ? PublishTypeOfText(CellText(row, TypeColumn)) : 0;
    Settings->ResourceFiles.push_back(entry);
  }
  return 1;
}

void WinFrmResourceFilesPage::EditPublishType(int row) {
  HWND list = List();
  RECT cell{};
  ListView_GetSubItemRect(list, row, TypeColumn, LVIR_BOUNDS, &cell);
  if (DropDown)
    DestroyWindow(DropDown);
  // Set only after the old drop-down is gone, because a closing notice from that one resets the
  // row to -1.
  EditedRow = row;
  // The box is a child of the list, so its WM_COMMAND messages arrive in ListSubclassProc. Its
  // height includes the opened part: a cell 18 pixels high gives 72.
  DropDown = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, cell.left,
                             cell.top, cell.right - cell.left, (cell.bottom - cell.top) * 4, list, nullptr,
                             static_cast<HINSTANCE>(ModuleInstance), nullptr);
  if (!DropDown)
    return;
  SendMessageW(DropDown, WM_SETFONT, SendMessageW(list, WM_GETFONT, 0, 0), FALSE);
  // Added in the order 0, 1, so that a box index equals its publish type; the selection below and
  // the reading in ListSubclassProc depend on it.
  for (std::int32_t status : {0, 1})
    SendMessageW(DropDown, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zv::wide(PublishTypeText(status))));
  SendMessageW(DropDown, CB_SETCURSEL, static_cast<WPARAM>(PublishTypeOfText(CellText(row, TypeColumn))), 0);
  // Posted, not sent: the list is still handling the mouse click and may take the focus itself.
  // Opening the box at once could then cost it the focus and close it again.
  PostMessageW(list, kFocusDropDown, 0, 0);
}

LRESULT CALLBACK WinFrmResourceFilesPage::ListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                                           UINT_PTR id, DWORD_PTR) {
  WinFrmResourceFilesPage* page = gPage;
  // The exact comparison lets through only a plain left click; with Shift or Ctrl held, the click
  // goes on to the list as usual.
  if (page && message == WM_LBUTTONDOWN && wParam == MK_LBUTTON) {
    const int row = HitCheckColumn(list, lParam);
    if (row >= 0 && isFolderRow(list, row)) {
      // Flips the subfolder switch in the item data, then redraws the row so that its check mark
      // follows.
      SetItemParam(list, row, ItemParam(list, row) ? 0 : 1);
      ListView_RedrawItems(list, row, row);
      page->Changed();
      page->SetDirty();
    } else if (page->TypeColumn >= 0) {
      LVHITTESTINFO hit{};
      // The coordinates are signed 16-bit values; the casts keep a negative one negative.
      hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (ListView_SubItemHitTest(list, &hit) >= 0 && hit.iSubItem == page->TypeColumn)
        page->EditPublishType(hit.iItem);
    }
  } else if (page && message == kFocusDropDown && page->DropDown) {
    SetFocus(page->DropDown);
    SendMessageW(page->DropDown, CB_SHOWDROPDOWN, TRUE, 0);
  } else if (page && message == WM_COMMAND && page->DropDown && reinterpret_cast<HWND>(lParam) == page->DropDown) {
    const int code = HIWORD(wParam);
    if (code == CBN_SELENDOK) {
      const LRESULT chosen = SendMessageW(page->DropDown, CB_GETCURSEL, 0, 0);
      // Leaves out CB_ERR, which is -1 and means that nothing is selected.
      if (chosen == 0 || chosen == 1) {
        ListView_SetItemText(list, page->EditedRow, page->TypeColumn,
                             const_cast<wchar_t*>(zv::wide(PublishTypeText(static_cast<std::int32_t>(chosen)))));
        page->Changed();
        page->SetDirty();
      }
    }
    if (code == CBN_SELENDOK || code == CBN_SELENDCANCEL || code == CBN_KILLFOCUS) {
      HWND dropDown = page->DropDown;
      // Forgotten before it is closed, so a kill-focus notice sent while closing no longer matches
      // and does not run this block again. The close is posted because the box is still in the
      // middle of sending this notification.
      page->DropDown = nullptr;
      page->EditedRow = -1;
      PostMessageW(dropDown, WM_CLOSE, 0, 0);
    }
  } else if (message == WM_NCDESTROY) {
    // Done with or without a page, as a subclass has to be removed before its window is gone.
    RemoveWindowSubclass(list, ListSubclassProc, id);
  }
  // Handled messages also reach the list, so a click on a switch or type cell still selects its
  // row in the usual way.
  return DefSubclassProc(list, message, wParam, lParam);
}
