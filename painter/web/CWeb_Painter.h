// The painter base: one painter window and the object behind it. The object lives by its
// reference count (PainterLife): its window holds one reference from attachment to the window's
// final message, so a reference handed out through QueryInterface keeps the object (never the
// window) alive, and the object is deleted exactly once.
//
// The window procedure answers the painter's own messages (PainterMessages.h) through the
// operations below and answers 0 to everything else: the host frame carrying the painter window
// does the default processing.
#pragma once

#include <ole2.h>
#include <windows.h>

#include <cstdint>
#include <memory>

#include "CWeb_OleWindow.h"
#include "PainterLife.h"
#include "ZVWnd.h"

class CWeb_Painter : public IUnknown, public ZVWnd, public PainterLife {
public:
  // IUnknown answers the painter, IOleWindow its tear-off once the window was created.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return PainterLife::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return PainterLife::Release(); }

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
  virtual void UpdateTitle();

protected:
  CWeb_Painter() = default;
  ~CWeb_Painter() override;

  IUnknown* services_ = nullptr;  // the painter's service object, one reference held
  std::unique_ptr<CWeb_OleWindow> oleWindow_;
};
