// The report-style list views and the file chooser the list pages share. An entry's text is a
// path; one ending in a backslash is a folder (image 0), any other a file (image 1).
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

// Every entry's text (at most 259 characters), in list order.
std::vector<std::u16string> ListTexts(HWND list);

// Adds the path unless the list holds it (ignoring case): folders go above the files, files at
// the end (a sorting list sorts it in). The new entry's index, or -1.
int InsertPathItem(const std::u16string& path, HWND list);

// The index of the entry whose text is exactly `text`, or -1.
int FindListItem(HWND list, const std::u16string& text);
LPARAM ItemParam(HWND list, int index);
void SetItemParam(HWND list, int index, LPARAM value);
void SetListItemParamByText(HWND list, const std::u16string& text, bool flag);

// Inserts column `index` titled with string `titleId`, `width` pixels wide.
void InsertTitledColumn(HWND list, int index, int titleId, int width);

// Redrawing is off while a batch of entries goes in.
class NoRedraw {
public:
  explicit NoRedraw(HWND list) : list_(list) { SendMessageW(list_, WM_SETREDRAW, FALSE, 0); }
  ~NoRedraw() {
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
  }
  NoRedraw(const NoRedraw&) = delete;
  NoRedraw& operator=(const NoRedraw&) = delete;

private:
  HWND list_;
};

// The Delete button of a path list page follows the list's selection: enabled while a row is
// selected.
void FollowSelection(HWND page, int deleteId, HWND list);

// While a batch of rows goes into a path list (a .zvr import of any size), the page holds one of
// these. Each message to a list runs through its subclass chain, which asks the window manager
// for the chain every time (a round trip per message under Wine, hundreds of microseconds a
// row), so the page's subclass of the list (whose data is 0) is taken off for the batch and put
// back after it;
// and the `busy` flag tells the page to leave each row's change notice alone (every one would
// look the button and the list up again). The Delete button follows the selection once at the
// end.
class SelectionBatch {
public:
  SelectionBatch(bool& busy, HWND page, int deleteId, HWND list, SUBCLASSPROC subclass, UINT_PTR subclassId);
  ~SelectionBatch();
  SelectionBatch(const SelectionBatch&) = delete;
  SelectionBatch& operator=(const SelectionBatch&) = delete;

private:
  bool& busy_;
  HWND page_;
  int deleteId_;
  HWND list_;
  SUBCLASSPROC subclass_;
  UINT_PTR subclassId_;
  bool subclassed_ = false;
};

// The info-tip style and one column as wide as the list's client area.
void PrepareOneColumnList(HWND list);

// The common file chooser of the list pages: several files of the filter of string `filterId`,
// the title of string `titleId`, starting in the last folder used and renaming its OK button
// "Select". The chosen paths, or none when it was cancelled; the folder is remembered.
std::optional<std::vector<std::u16string>> ChooseFiles(HWND page, int titleId, int filterId, DWORD filterIndex = 0);

// One file from the open (or, with `save`, the save) dialog owned by the page: `file` (260
// characters) holds the initial name and receives the chosen path. `filter` is double-null
// terminated; `extension` and `folder` may be none. True when a file was chosen.
struct OneFileChoice {
  const wchar_t* Filter;
  std::u16string Title;
  const wchar_t* Extension = nullptr;
  DWORD Flags = 0;
  const wchar_t* Folder = nullptr;
};
bool ChooseOneFile(HWND page, bool save, const OneFileChoice& choice, wchar_t* file);

class PropBasePage;
// "Add..." of a sorted path list: the common chooser; every chosen path is inserted and
// selected (the earlier selection is cleared), and the page is marked changed when one was new.
// The column then fits its content and the list has the focus.
void AddChosenFilesToList(PropBasePage& page, HWND list, int titleId, int filterId);
// "Delete" of a path list: the selected entries go, the column fits, the page is marked changed.
void DeleteSelectedPaths(PropBasePage& page, HWND list);

// How a batch's new row gets the folder image: when the host's test of the path says it names a
// folder (PropBasePage::ResourceItemIsFolder, which may look at the disk), or when the path ends
// with a backslash.
enum class FolderImageRule { HostTest, ClosingBackslash };

// Adds the paths of a batch (a .zvr import) to a path list: the entries it holds already are
// selected, the others appended selected, with the folder or file image. True when one was new.
// Each text is compared once, so a batch of any size takes time in proportion to it.
bool MergePathsIntoList(HWND list, const std::vector<std::u16string>& paths, int folderImage, int fileImage,
                        FolderImageRule rule);

// Tells the sheet that the page holds changes.
void TellSheetChanged(HWND page);
