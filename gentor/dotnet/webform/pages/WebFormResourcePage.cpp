/*
 * Shows resource files and folders as list rows and turns the rows back into settings on saving.
 * Rows come from the stored settings, the file and folder choosers, or ZVR files, and the item
 * data of a row holds its subfolders switch. LoadPage has to run first, since it creates the
 * columns, the images and the list subclass that catches clicks on the switch. While a batch of
 * ZVR rows goes in, filling_ keeps OnPageNotify from following each selection change.
 */
#include "WebFormResourcePage.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HostText.h"
#include "ModuleInstance.h"
#include "common/pages/ModuleText.h"
#include "common/pages/PageControls.h"
#include "common/pages/PageLists.h"
#include "common/pages/PathListOrder.h"
#include "common/pages/TextFileContent.h"
#include "PageResources.h"
#include "ZVIWebformGeneratorImpl.h"
#include "common/pages/ZvrImport.h"
#include "host/genshared.h"

namespace {

constexpr int ResourceHelpNumber = 388;
constexpr int PathChars = 260;
// Procedure and id together identify a subclass, so SelectionBatch gets the same pair that
// SetWindowSubclass got.
constexpr UINT_PTR kListSubclass = 1;

// Judges a row by the text in its first column alone, so a folder path has to keep the form
// IsFolderPath accepts; addFolder sees to that.
bool foldersOnly(HWND list, int item) {
  wchar_t text[PathChars] = {};
  ListView_GetItemText(list, item, 0, text, PathChars);
  return IsFolderPath(reinterpret_cast<const char16_t*>(text));
}

// Relies on the user data of the parent dialog holding the page pointer; the caller tests the
// result for null.
WebFormResourcePage* pageOf(HWND list) {
  return reinterpret_cast<WebFormResourcePage*>(GetWindowLongPtrW(GetParent(list), GWLP_USERDATA));
}

}  // namespace

WebFormResourcePage::WebFormResourcePage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormResourceDialog, ResourceHelpNumber, settings) {}

WebFormResourcePage::~WebFormResourcePage() { checks_.Destroy(); }

HWND WebFormResourcePage::list() const { return GetDlgItem(static_cast<HWND>(Window), ResourceList); }

std::u16string WebFormResourcePage::targetFolder() const {
  return static_cast<ZVIWebformGeneratorImpl*>(Generator)->TargetFolder;
}

std::int32_t WebFormResourcePage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  HWND view = list();
  ListView_SetExtendedListViewStyleEx(view, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
  // The reference data stays 0 because the procedure finds its page through the parent window.
  SetWindowSubclass(view, ListSubclassProc, kListSubclass, 0);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR32, 2, 1);
  for (int id : {ListFolderIcon, ListFileIcon}) {
    // The image list keeps its own copy of the icon, so the loaded one is destroyed right after
    // the add. The returned indexes are what the rows use as their images.
    HICON icon = static_cast<HICON>(
        LoadImageW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0));
    (id == ListFolderIcon ? folderImage_ : fileImage_) = ImageList_AddIcon(images, icon);
    if (icon)
      DestroyIcon(icon);
  }
  ListView_SetImageList(view, images, LVSIL_SMALL);
  RECT client{};
  GetClientRect(view, &client);
  const int width = client.right - client.left;
  const int titles[] = {ResourceNameColumn, ResourceSubfoldersColumn};
  // A client width of 480 gives columns of 380 and 100. The divisions round down, so the two never
  // add up to more than the client width.
  const int widths[] = {width * 19 / 24, width * 5 / 24};
  for (int i = 0; i < 2; ++i) {
    const std::u16string title = ModuleText(titles[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(Wide(title));
    column.cx = widths[i];
    ListView_InsertColumn(view, i, &column);
  }
  checks_.Create();
  {
    NoRedraw quiet(view);
    for (size_t i = 0; i < Settings->ResourceFiles.size(); ++i) {
      const char16_t* path = TextOf(Settings->ResourceFiles[i]);
      PropBasePage::AddOneFileToListView(path, view,
                                         PropBasePage::ResourceItemIsFolder(path) ? folderImage_ : fileImage_);
      // The list of switches may be shorter than the list of files; a missing switch counts as
      // off. With three files and one switch, the second and third rows start unchecked.
      const bool subfolders = i < Settings->ResourceAddSubfolders.size() && Settings->ResourceAddSubfolders[i] == 1;
      // The row is found by its text and not by i, so the switch does not depend on where the add
      // put the row.
      SetListItemParamByText(view, path, subfolders);
    }
  }
  SetControlText(page, ResourceRegistryBox, Settings->RegistryFilename.GetText());
  return 1;
}

void WebFormResourcePage::addFolder() {
  HWND page = static_cast<HWND>(Window);
  char16_t target[PathChars] = {};
  // The target folder serves as the starting point only while no last open path is remembered.
  if (!*PropBasePage::GetLastFileOpenPath() && GetTargetPath(target))
    PropBasePage::SetLastFileOpenPath(target);
  char16_t chosen[PathChars] = {};
  const std::u16string start = PropBasePage::GetLastFileOpenPath();
  if (!PropBasePage::PromptChooseDirectory(page, nullptr, nullptr, start.empty() ? nullptr : start.c_str(), chosen))
    return;
  PropBasePage::SetLastFileOpenPath(chosen);
  std::u16string folder = chosen;
  // The ending backslash marks the row as a folder for foldersOnly, without which its switch could
  // not be clicked.
  if (!IsFolderPath(folder))
    folder += u'\\';
  HWND view = list();
  NoRedraw quiet(view);
  if (PropBasePage::AddOneFileToListView(folder.c_str(), view, folderImage_))
    SetDirty();
  // A chosen folder starts with its subfolders switched on. The lookup needs the text with the
  // added backslash, as that is what the row shows.
  SetListItemParamByText(view, folder, true);
}

void WebFormResourcePage::chooseRegistryFile() {
  HWND page = static_cast<HWND>(Window);
  const std::u16string typed = NormalizedLocalPath(ControlTextOrEmpty(page, ResourceRegistryBox, PathChars - 1));
  const std::u16string target = targetFolder();
  // The buffer starts zeroed and takes at most PathChars - 1 characters, which keeps it
  // terminated, as copy writes no terminator. An empty box proposes Registry.xml.
  wchar_t file[PathChars] = {};
  (typed.empty() ? std::u16string(u"Registry.xml") : typed).copy(reinterpret_cast<char16_t*>(file), PathChars - 1);
  const std::u16string title = ModuleText(ResourceRegistryTitle);
  // The dialog starts in the target folder when the box is empty or ZVGenRefreshResourceList
  // returns zero for the typed path; otherwise no starting folder is given.
  const bool inTarget = typed.empty() || !ZVGenRefreshResourceList(typed.c_str());
  const OneFileChoice choice{L"Registry XML File(*.xml)\0*.xml\0", title, L"xml",
                             OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                             inTarget ? Wide(target) : nullptr};
  if (!ChooseOneFile(page, false, choice, file))
    return;
  char16_t shown[PathChars] = {};
  // The box gets the text written to shown, not the path as chosen. The settings change only in
  // SavePage.
  ZVGenAddResourceFile(target.c_str(), reinterpret_cast<const char16_t*>(file), shown);
  SetControlText(page, ResourceRegistryBox, shown);
}

void WebFormResourcePage::ReadZvrFile(const std::u16string& path) {
  const std::optional<std::u16string> text = ReadTextFileContent(path);
  if (!text)
    return;
  if (MergePathsIntoList(list(), ZvrResourcePaths(*text, ZvrBaseFolder(targetFolder())), folderImage_, fileImage_,
                         FolderImageRule::HostTest))
    SetDirty();
}

void WebFormResourcePage::searchZvrFiles() {
  HWND page = static_cast<HWND>(Window);
  const auto chosen = ChooseFiles(page, ResourceZvrTitle, ResourceZvrFilter, 1);
  if (!chosen)
    return;
  PropBasePage::UnSelectAllItems(list());
  // All names are checked before any file is read, so one wrong extension among several files
  // means that none is merged.
  for (const std::u16string& file : *chosen)
    if (!HasZvrExtension(file)) {
      ShowMessage(page, ModuleText(ResourceZvrMessage), ResourceZvrCaption, MB_OK | MB_ICONWARNING);
      return;
    }
  NoRedraw quiet(list());
  // Both guards are named locals so that they last through the loop. They end in reverse order:
  // the batch first, then the redraw guard.
  const SelectionBatch batch(filling_, page, ResourceDeleteButton, list(), ListSubclassProc, kListSubclass);
  for (const std::u16string& file : *chosen)
    ReadZvrFile(file);
}

void WebFormResourcePage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  HWND page = static_cast<HWND>(Window);
  if (code == BN_CLICKED) {
    switch (id) {
      case ResourceAddFilesButton:
        if (const auto chosen = ChooseFiles(page, ResourceFilesTitle, ResourceFilesFilter, 1)) {
          NoRedraw quiet(list());
          for (const std::u16string& file : *chosen)
            if (PropBasePage::AddOneFileToListView(file.c_str(), list(), fileImage_))
              SetDirty();
        }
        // Runs after a cancelled chooser too, so the focus goes back to the list either way.
        SetFocus(list());
        break;
      case ResourceDeleteButton:
        PropBasePage::DeleteListViewSelectedItem(list());
        TellSheetChanged(page);
        break;
      case ResourceAddFolderButton:
        addFolder();
        break;
      case ResourceRegistryButton:
        chooseRegistryFile();
        break;
      case ResourceSearchButton:
        searchZvrFiles();
        SetFocus(list());
        break;
      default:
        break;
    }
  }
  PropBasePage::OnCommand(code, id, control);
}

std::intptr_t WebFormResourcePage::OnPageNotify(void* header) {
  const auto* notify = static_cast<NMHDR*>(header);
  // The check column gets the first look at each notification; an empty answer means the page
  // handles it itself. Passing foldersOnly limits the switches to folder rows.
  if (const auto answer = CheckColumnNotify(*notify, ResourceList, checks_, foldersOnly))
    return *answer;
  if (!filling_ && notify->code == LVN_ITEMCHANGED && (reinterpret_cast<const NMLISTVIEW*>(header)->uChanged & LVIF_STATE))
    FollowSelection(static_cast<HWND>(Window), ResourceDeleteButton, list());
  return 0;
}

std::int32_t WebFormResourcePage::SavePage() {
  HWND page = static_cast<HWND>(Window);
  HWND view = list();
  Settings->ClearResourceFiles();
  const std::vector<std::u16string> paths = ListTexts(view);
  // Each pass appends one element to each of three parallel lists, so one index means the same
  // resource in all of them.
  for (size_t i = 0; i < paths.size(); ++i) {
    Settings->ResourceFiles.push_back(HostText(paths[i].c_str()));
    // Any nonzero item data is stored as 1, the value LoadPage compares with.
    Settings->ResourceAddSubfolders.push_back(ItemParam(view, static_cast<int>(i)) ? 1 : 0);
    Settings->ResourceTargetPaths.push_back(HostText(u""));
  }
  const std::u16string registry = NormalizedLocalPath(ControlTextOrEmpty(page, ResourceRegistryBox, PathChars - 1));
  Settings->RegistryFilename = HostText(registry.c_str());
  return 1;
}

LRESULT CALLBACK WebFormResourcePage::ListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                       DWORD_PTR) {
  // The exact comparison leaves out clicks with Ctrl or Shift held, since those add their own
  // flags to wParam.
  if (message == WM_LBUTTONDOWN && wParam == MK_LBUTTON) {
    const int item = HitCheckColumn(list, lParam);
    WebFormResourcePage* page = pageOf(list);
    if (page && item >= 0 && foldersOnly(list, item)) {
      SetItemParam(list, item, ItemParam(list, item) ? 0 : 1);
      ListView_RedrawItems(list, item, item);
      TellSheetChanged(static_cast<HWND>(page->Window));
      page->SetDirty();
    }
  }
  // The click is passed on even after a toggle, so the list still does its own selection and focus
  // handling.
  return DefSubclassProc(list, message, wParam, lParam);
}
