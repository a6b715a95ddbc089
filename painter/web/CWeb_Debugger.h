// The web debugger: the painter the IDE opens with creation kind 1054. The IDE's view manager
// divides its window into dockable views (source, watch and call-stack views, made by the
// debugger's view factory); the debugger restores their layout from the profile and stores it
// again when it goes, opens further views from its View menu, passes Save and Save As to the
// highlighted source view through the debug broker, and keeps the IDE's other document windows
// disabled while it is open. Its IDebugFrame tear-off lets the debugging engine show documents.
//
// The windows it disabled are enabled again and the layout is stored once, at the close or,
// when the window ends without one, with the window.
#pragma once

#include <memory>

#include "CWeb_Painter.h"
#include "DisabledWindows.h"
#include "host/ZVDebugObjects.h"

class CWeb_DebugFrame;

constexpr char16_t kDefaultDebugLayout[] = u"ZVTR{0 WDS{0 }65 ZVTV{0 WDCS{0 }50 WDW{0 }50 }35 }";

class CWeb_Debugger final : public CWeb_Painter {
public:
  explicit CWeb_Debugger(ZVHostFrame* frame);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCreate(CREATESTRUCTW* create) override;
  std::int32_t OnClose() override;
  LRESULT OnCommand(std::uint32_t id, HWND control, std::uint32_t code) override;
  void OnInitMenu(HMENU menu) override;
  std::int32_t GetDocumentInfo(void* openRecord) override;
  HWND ActivateIfDocument(const void* openRecord) override;
  std::int32_t InitDocument() override;
  void UpdateTitle() override;

  // What the views and the debug frame use.
  ZVHostFrame* Frame() const noexcept { return frame_; }
  IZV_ServiceProvider* Services() const noexcept { return services_; }
  IZV_EditorFactory* EditorFactory() const noexcept { return editorFactory_; }
  IZV_DocumentLoader* DocumentLoader() const noexcept { return Loader(); }
  IZV_DebugBroker* Broker() const noexcept { return broker_; }
  IZV_Subscriber* AsSubscriber() noexcept { return &subscriber_; }
  std::u16string Text(std::uint32_t id) const { return LoadText(id); }

private:
  ~CWeb_Debugger() override;

  class Subscriber final : public IZV_Subscriber {
  public:
    explicit Subscriber(CWeb_Debugger& debugger) : debugger_(debugger) {}
    ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
    std::uint32_t ZV_STDCALL AddRef() override { return debugger_.AddRef(); }
    std::uint32_t ZV_STDCALL Release() override { return debugger_.Release(); }
    ZVSTATUS ZV_STDCALL OnEvent(std::uint32_t, std::uintptr_t, std::int32_t*) override { return 0; }
    ZVSTATUS ZV_STDCALL Reserved4(std::uintptr_t) override { return 0; }

  private:
    CWeb_Debugger& debugger_;
  };

  std::int32_t fire(std::uint32_t event, std::uintptr_t argument);
  void applyLayout(const std::u16string& layout);
  void notifyFrame(WPARAM opening) const;
  // Stores the layout, tells the frame and enables the windows again; once.
  void finish();

  Subscriber subscriber_{*this};
  IVS_ViewManager* viewManager_ = nullptr;
  IZV_DebugBroker* broker_ = nullptr;
  std::unique_ptr<CWeb_DebugFrame> debugFrame_;
  DisabledWindows disabled_;
  bool opened_ = false;  // the window came up; finish has work to do
};
