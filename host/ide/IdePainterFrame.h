// The stand-in IDE's frame for the web painters: a main window with an MDI client, the host frame
// record the painters read, and a service site that hands out the editor factory, the editor
// service and the idle manager. It loads htmlstudio.dll by file name from the program's folder
// and opens painters through Web_Create; its message loop translates the active painter's
// accelerators, routes menu commands to the active painter and runs the idle requests. Its status
// bar shows the active painter's status panes, which the host library draws there; the painter
// is told the bar's width (WM_USER+15) when it opens and whenever the frame is sized.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "IdeEditorEnvironment.h"
#include "IdeEditorObjects.h"
#include "IdeServices.h"
#include "host/ZVHostFrame.h"

namespace zvide {

class IdePainterFrame {
public:
  IdePainterFrame();
  ~IdePainterFrame();
  IdePainterFrame(const IdePainterFrame&) = delete;
  IdePainterFrame& operator=(const IdePainterFrame&) = delete;

  bool Loaded() const noexcept { return module_ && main_ && client_; }
  // Web_Create with an open record for the path (empty: a new document) and the kind as both
  // creation kind and record kind; the painter's frame window, or none.
  HWND Open(std::uint32_t creationKind, const std::u16string& path);

  HWND Main() const noexcept { return main_; }
  HWND MdiClient() const noexcept { return client_; }
  HWND StatusBar() const noexcept { return status_; }
  // What the status bar shows: each part's text (part 0 is the free first pane) and right edge.
  std::vector<std::u16string> StatusTexts() const;
  std::vector<int> StatusEdges() const;
  HWND ActiveFrameWindow() const;
  // The painter window inside a frame window the host made.
  static HWND PainterOf(HWND frameWindow);

  // Dispatches every message waiting, as the IDE's loop does, then runs the idle requests.
  void PumpPending();
  // The IDE's loop until the main window is closed (the demonstration).
  int Run();

  IdeEditorFactory& Factory() noexcept { return *factory_; }
  IdeIdleManager& Idle() noexcept { return *idle_; }
  IdeServices& Site() noexcept { return *site_; }
  ZVHostFrame& Record() noexcept { return record_; }
  // The saved-document notifications the main window received.
  int SavedNotifications() const noexcept { return saved_; }
  // What a debugger told the main window as it opened and closed: (message, wParam), in order.
  struct Note {
    UINT Message;
    int Value;
    bool operator==(const Note& other) const noexcept { return Message == other.Message && Value == other.Value; }
  };
  const std::vector<Note>& DebuggerNotes() const noexcept { return debuggerNotes_; }

private:
  static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool translate(MSG& message);
  // The MDI client above the status bar; the active painter is told the bar's width.
  void layOut();
  void tellStatusWidth();

  HMODULE module_ = nullptr;
  HWND main_ = nullptr;
  HWND client_ = nullptr;
  HWND status_ = nullptr;
  ZVHostTitle title_{};
  ZVHostFrame record_{};
  IdeServices* site_ = nullptr;
  IdeEditorFactory* factory_ = nullptr;
  IdeEditorEnvironment* environment_ = nullptr;
  IdeEditorService* editorService_ = nullptr;
  IdeIdleManager* idle_ = nullptr;
  int saved_ = 0;
  bool running_ = false;
  std::vector<Note> debuggerNotes_;
};

}  // namespace zvide
