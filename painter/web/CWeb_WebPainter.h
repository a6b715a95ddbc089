// The document painter: the painter in which the IDE edits one HTML page, CSS style sheet, HTML
// frame set or script file. It creates or opens the document through the IDE's editor objects,
// keeps the frame window's title up to date (a "*" after the name while there are unsaved
// changes, refreshed when the IDE is idle), saves under the same or a new name and asks before a
// modified document is closed.
#pragma once

#include "CWeb_Painter.h"
#include "SaveReplacing.h"

class CWeb_WebPainter final : public CWeb_Painter {
public:
  explicit CWeb_WebPainter(ZVHostFrame* frame);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCreate(CREATESTRUCTW* create) override;
  std::int32_t OnClose() override;
  LRESULT OnCommand(std::uint32_t id, HWND control, std::uint32_t code) override;
  std::int32_t GetDocumentInfo(void* openRecord) override;
  HWND ActivateIfDocument(const void* openRecord) override;
  std::int32_t InitDocument() override;
  void UpdateTitle() override;

  // 1 when the document was saved.
  std::int32_t Save();
  std::int32_t SaveAs();

private:
  ~CWeb_WebPainter() override;

  // The IDE's idle callback: refreshes the title. Its references count on the painter.
  class IdleRequest final : public IZV_IdleRequest {
  public:
    explicit IdleRequest(CWeb_WebPainter& painter) : painter_(painter) {}
    ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
    std::uint32_t ZV_STDCALL AddRef() override { return painter_.AddRef(); }
    std::uint32_t ZV_STDCALL Release() override { return painter_.Release(); }
    ZVSTATUS ZV_STDCALL OnIdle() override;

  private:
    CWeb_WebPainter& painter_;
  };

  bool isDirty() const;
  std::u16string shownName() const;  // the document name, or the untitled text
  void notifySaved();
  IZV_IdleManager* idleManager() const;
  // Save As once the name is known: into a new document of that name.
  std::int32_t saveUnderName(const std::u16string& name);

  IdleRequest idleRequest_{*this};
  IZV_DocumentView* documentView_ = nullptr;
  IOleWindow* viewWindow_ = nullptr;
  bool idleAdded_ = false;
};
