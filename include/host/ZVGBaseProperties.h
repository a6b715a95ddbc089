// genshared's property sheet and property page base classes.
//
// A generator's sheet derives from ZVGBaseProperties and fills Pages with PageCount pages, each
// from the host allocator; the sheet owns them and destroys them with itself. The painter's
// selection of libraries and objects (the UI-state stream) is kept at the front of the object,
// so the class has no virtual functions and a derived sheet must add nothing that needs
// destroying. Pages derive from PropBasePage and override its virtual operations, whose table
// order is fixed: destructor, LoadPage, OnCommand, SavePage, OnPageNotify, OnContextMenu,
// IsAllowChanges.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

// Messages to a sheet's window: show or hide the page at array place wParam (lParam 0). A hidden
// page keeps its object; when shown again it loads its dialog anew.
#define ZVG_PSM_SHOWPAGE 1224
#define ZVG_PSM_HIDEPAGE 1225

#if defined(ZV_GENSHARED_BUILD)
#define ZV_GENSHARED_CLASS __declspec(dllexport)
#elif defined(_WIN32)
#define ZV_GENSHARED_CLASS __declspec(dllimport)
#else
#define ZV_GENSHARED_CLASS
#endif

class ZV_GENSHARED_CLASS PropBasePage {
public:
  ZVHWND Window = nullptr;            // the page's dialog, while it exists
  void* Generator;                    // the generator the page edits
  std::int32_t DialogTemplate;        // in the sheet's module instance
  std::int32_t Flags;
  std::int32_t HelpNumber;
  std::int32_t TrackChanges = 1;      // control notifications mark the page changed while set

  PropBasePage(void* generator, std::int32_t dialogTemplate, std::int32_t flags, std::int32_t helpNumber);
  virtual ~PropBasePage();
  // Fills the controls; the answer goes back to the dialog's initialisation.
  virtual std::int32_t LoadPage() = 0;
  // WM_COMMAND: marks the page changed for control notifications the page allows.
  virtual void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control);
  // Takes the controls' values over: 1, or 0 when they are refused (the page stays).
  virtual std::int32_t SavePage() = 0;
  // WM_NOTIFY other than applying: 0.
  virtual std::intptr_t OnPageNotify(void* header);
  virtual void OnContextMenu();
  virtual std::int32_t IsAllowChanges(std::uint32_t message, std::uintptr_t first, std::intptr_t second);

  // Tells the sheet that the page holds changes (enables Apply).
  void SetDirty();
  // The folder chooser, owned by `owner`: 1 and the folder in `result` (260 characters) when one
  // was chosen, else 0 with `result` untouched. `initial` may be none.
  // The Run page's program chooser, owned by the page: `path` (ZV_PATH_CHARS characters) holds
  // the program now named, where the chooser starts; 1 and the chosen program in `path`, or 0
  // with `path` untouched.
  std::int32_t ChooseRunTabApplicationFileName(char16_t* path);
  static std::int32_t PromptChooseDirectory(ZVHWND owner, const char16_t* title, const char16_t* prompt,
                                            const char16_t* initial, char16_t* result);

  // File choosers and report-style list views the pages share. A list entry's text is a path;
  // one ending in a backslash is a folder. Texts compare ignoring case.

  // The filter of string `id` with its "|" separators turned into zero characters, ended by two;
  // the characters written (0 when the string is missing). `size` counts characters.
  static std::int32_t LoadFileFilterString(ZVHINSTANCE instance, std::int32_t id, char16_t* buffer, std::int32_t size);
  // The folder the last file chooser of any page ended in (the empty text before the first).
  static const char16_t* GetLastFileOpenPath();
  static void SetLastFileOpenPath(const char16_t* folder);
  // Points an OPENFILENAMEW's initial folder at the last folder (none before the first).
  static void SetFileOpenDialogInitialDirectory(void* openFileName);
  // The current target's folder into `folder` (260 characters): 1, or 0 and the empty text.
  std::int32_t GetTargetPath(char16_t* folder);
  static std::int32_t ResourceItemIsFolder(const char16_t* path);
  // Adds the path with the image at the end of the list: 1, or 0 when it is listed already.
  static std::int32_t AddOneFileToListView(const char16_t* path, ZVHWND list, std::int32_t image);
  static void DeleteListViewSelectedItem(ZVHWND list);
  static void SetItemSelected(ZVHWND list, const char16_t* text);
  static void UnSelectAllItems(ZVHWND list);
};

class ZV_GENSHARED_CLASS ZVGBaseProperties {
public:
  // The painter's selection, at the front; texts and arrays from the host allocator.
  char16_t** Libraries = nullptr;
  char16_t** Objects = nullptr;
  std::uint32_t LibraryCount = 0;
  std::uint32_t ObjectCount = 0;
  std::int32_t SelectionLoaded = 0;

  ZVHINSTANCE Instance;    // the generator's module: caption string and page templates
  void* Generator;
  std::int32_t CaptionId;
  std::int32_t PageCount = 0;
  PropBasePage** Pages = nullptr;  // PageCount entries from the host allocator; an entry may be none
  ZVHWND Window = nullptr;         // the sheet opened by Open

  ZVGBaseProperties(ZVHINSTANCE instance, void* generator, std::int32_t captionId);
  ~ZVGBaseProperties();
  ZVGBaseProperties(const ZVGBaseProperties&) = delete;
  ZVGBaseProperties& operator=(const ZVGBaseProperties&) = delete;

  // The sheet as a modal dialog: nonzero when the user accepted changes.
  std::intptr_t DoModal();
  // The sheet as a borderless modeless window, to be made a child of the painter; none when it
  // cannot be made.
  ZVHWND Open();
  // Frees the selection's texts and arrays.
  void ClearSelection();
};
