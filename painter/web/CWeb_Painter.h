// The painter base: one painter window and the object behind it. The object lives by its
// reference count (PainterLife): its window holds one reference from attachment to the window's
// final message, so a reference handed out through QueryInterface keeps the object (never the
// window) alive, and the object is deleted exactly once.
//
// A painter hosts a view of the IDE's editor: it makes the editor factory through its service
// object, asks it for a view of the document, and lends that view its window, its frame menu and
// its commands. The window procedure answers the painter's own messages (PainterMessages.h)
// through the operations below and answers 0 to everything else: the host frame carrying the
// painter window does the default processing.
#pragma once

#include <ole2.h>
#include <docobj.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CWeb_OleWindow.h"
#include "CWeb_StatusPanes.h"
#include "CommandBarControl.h"
#include "CommandIdMap.h"
#include "CommandLists.h"
#include "MenuMerge.h"
#include "PainterLife.h"
#include "WebOpenRecord.h"
#include "ZVWnd.h"
#include "host/ZVEditorObjects.h"
#include "host/ZVHostFrame.h"

class CWeb_Painter : public IUnknown, public ZVWnd, public PainterLife {
public:
  // IUnknown answers the painter, IOleWindow and IStatusPanes its tear-offs once the window was
  // created.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return PainterLife::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return PainterLife::Release(); }

  // Prepares the document and asks the host for the painter window; answers the window's parent
  // (the frame window the host made for it), or none.
  HWND CreatePainterWindow(std::uint32_t creationKind, std::uintptr_t unused, const void* openRecord);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::int32_t OnAttached() override;
  std::int32_t OnFinalMessage() override;

  virtual LRESULT OnCreate(CREATESTRUCTW* create);
  virtual std::int32_t OnClose();  // non-zero keeps the painter open
  virtual LRESULT OnCommand(std::uint32_t id, HWND control, std::uint32_t code);
  virtual void OnInitMenu(HMENU menu);
  virtual void OnPaint();
  virtual std::int32_t GetDocumentInfo(void* openRecord);
  virtual HWND ActivateIfDocument(const void* openRecord);
  virtual void RebuildStatusPanes(std::int32_t totalWidth);
  virtual std::int32_t InitDocument();  // 1 when the document is ready for a window
  virtual void UpdateTitle();

protected:
  // No frame: a painter without host objects (its window is made by whoever made the object).
  explicit CWeb_Painter(ZVHostFrame* frame = nullptr);
  ~CWeb_Painter() override;

  // The frame window the host made for the painter window.
  HWND FrameWindow() const noexcept { return Window() ? GetParent(Window()) : nullptr; }
  // The IDE's title, the caption of the painter's message boxes.
  std::u16string IdeTitle() const;
  // The editor's description of the document type; empty when it gives none.
  std::u16string TypeDescription() const;
  // A text of the module's string table (at most 99 characters).
  static std::u16string LoadText(std::uint32_t id);
  int Ask(const std::u16string& text, const std::u16string& caption, UINT style) const;
  // The creation record's kind, none without one.
  std::optional<std::uint16_t> CreationRecordKind() const;
  IZV_DocumentLoader* Loader() const noexcept { return loader_ ? loader_ : loaderAlt_; }

  ZVHostFrame* frame_ = nullptr;
  std::vector<unsigned char> openRecord_;  // a copy of the creation record; empty for none
  IZV_ServiceProvider* services_ = nullptr;  // the painter's service object, one reference held
  IZV_EditorFactory* editorFactory_ = nullptr;
  IZV_EditorView* editorView_ = nullptr;
  IOleCommandTarget* commandTarget_ = nullptr;
  IZV_EditorEnvironment* environment_ = nullptr;
  std::u16string documentName_;
  IZV_CommandTable* commandTable_ = nullptr;
  IZV_ObjectHolder* comboItems_ = nullptr;
  CommandIdMap idMap_;
  HMENU frameMenu_ = nullptr;
  HACCEL accelerators_ = nullptr;
  std::uint16_t menuId_ = 0;
  bool hasSave_ = false;
  std::uint16_t kindCode_ = 0;
  IZV_EditorDocument* document_ = nullptr;
  std::optional<PainterCommandLists> commandLists_;
  std::uint16_t nextCommandId_ = kFirstPainterCommand;
  std::u16string caption_;
  std::uint32_t creationKind_ = 0;
  std::u16string editorType_;
  IZV_DocumentLoader* loader_ = nullptr;
  IZV_DocumentLoader* loaderAlt_ = nullptr;
  std::unique_ptr<CWeb_OleWindow> oleWindow_;
  std::unique_ptr<CWeb_StatusPanes> statusPanes_;

  // The command the painter identifier stands for (one reference), or none.
  IZV_Command* findCommand(std::uint16_t id) const;
  // The frame's command-bar owner.
  void* barOwner() const noexcept;

private:
  struct MenuPlace {
    HMENU Menu;
    UINT Item;
    BOOL ByPosition;
  };
  void buildMenus();
  void insertMenuElement(const MenuPlace& place, IZV_Command* element, MenuAccelerators& accelerators);
  void addBarCommand(std::uint16_t id, void* bar);
  void fillCombo(std::uint16_t id, IZV_Command* command, IZV_Command* children, void* bar, const std::u16string& text);
  LRESULT describeControl(std::uint16_t id, void* record);
  void commandImage(std::uint16_t id, void* out);
  std::optional<CommandStatus> queryStatus(IZV_Command* command, OLECMDTEXT* text) const;
  void updateBarStates();
  void buildCommandLists();
  LRESULT copyCommandList(WPARAM index, LPARAM buffer) const;
  void commandText(WPARAM which, LPARAM buffer) const;
};
