// The web debugger's views: each asks the IDE's editor factory for an editor view of its own
// type, takes over that editor's window and keeps the two flags the view manager shows (current,
// and highlighted among the views of its type), which the views settle among themselves through
// the debug broker. A view lives by its reference count: its window holds one reference until its
// final message. The source view also opens, saves and saves under a new name its document.
#pragma once

#include <windows.h>

#include <string>

#include "DebugViewState.h"
#include "PainterLife.h"
#include "ZVWnd.h"
#include "host/ZVDebugObjects.h"
#include "host/ZVEditorObjects.h"

class CWeb_Debugger;

class CWeb_DbgView : public ZVWnd, public PainterLife, public IZV_Subscriber, public IVS_ViewWindow {
public:
  // The view for a type code, compared exactly; none for another code.
  static CWeb_DbgView* Make(CWeb_Debugger& debugger, IVS_ViewSite* site, std::u16string_view typeCode);

  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
  std::uint32_t ZV_STDCALL AddRef() override { return PainterLife::AddRef(); }
  std::uint32_t ZV_STDCALL Release() override { return PainterLife::Release(); }

  ZVSTATUS ZV_STDCALL OnEvent(std::uint32_t event, std::uintptr_t argument, std::int32_t* result) override;
  ZVSTATUS ZV_STDCALL Reserved4(std::uintptr_t) override { return 0; }

  ZVSTATUS ZV_STDCALL GetViewFlags(std::uint32_t* flags) override;
  ZVSTATUS ZV_STDCALL CanClose() override { return S_OK; }
  ZVSTATUS ZV_STDCALL DestroyView() override;
  ZVSTATUS ZV_STDCALL Reserved6() override { return S_OK; }
  ZVSTATUS ZV_STDCALL MoveView(const void* rect) override;
  ZVSTATUS ZV_STDCALL GetViewRect(void* rect) override;
  ZVSTATUS ZV_STDCALL SetViewParent(ZVHWND parent) override;
  ZVSTATUS ZV_STDCALL FocusView() override;
  ZVSTATUS ZV_STDCALL BringViewToTop() override;
  ZVSTATUS ZV_STDCALL GetViewTitle(ZVIString** out) override;
  ZVSTATUS ZV_STDCALL GetViewDescription(ZVIString** out) override;
  ZVSTATUS ZV_STDCALL Reserved14(std::uintptr_t) override { return S_OK; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::int32_t OnAttached() override;
  std::int32_t OnFinalMessage() override;

  void CreateViewWindow(std::uintptr_t parent);
  void MarkCurrent();
  void Refresh();
  IZV_EditorView* EditorView() const noexcept { return editorView_; }
  const std::u16string& TypeCode() const noexcept { return typeCode_; }
  bool Highlighted() const noexcept { return flags_.Highlighted(); }

protected:
  CWeb_DbgView(CWeb_Debugger& debugger, IVS_ViewSite* site, const DebugViewKind& kind);
  ~CWeb_DbgView() override;
  virtual void onWindowMade() {}
  void fire(std::uint32_t event, std::uintptr_t argument);

  CWeb_Debugger& debugger_;
  IVS_ViewSite* site_;
  IZV_EditorView* editorView_ = nullptr;
  std::u16string typeCode_;
  std::u16string editorType_;
  DebugViewFlags flags_;
  bool windowGone_ = false;
};

class CWeb_DbgSourceView final : public CWeb_DbgView {
public:
  CWeb_DbgSourceView(CWeb_Debugger& debugger, IVS_ViewSite* site, const DebugViewKind& kind) : CWeb_DbgView(debugger, site, kind) {}

  ZVSTATUS ZV_STDCALL OnEvent(std::uint32_t event, std::uintptr_t argument, std::int32_t* result) override;
  ZVSTATUS ZV_STDCALL CanClose() override;
  // Shows the document (none: asks for a file); activates it in the editor when asked.
  void LoadDocument(IZV_EditorDocument* document, bool activate);

private:
  ~CWeb_DbgSourceView() override;
  void onWindowMade() override;
  void setTexts(IZV_EditorDocument* document);
  void saveAs();

  IZV_DocumentView* documentView_ = nullptr;
};
