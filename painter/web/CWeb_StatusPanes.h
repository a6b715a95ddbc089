// The painter's IStatusPanes tear-off: the editor view inside the painter sets its status-bar
// panes through it; the painter lays them out against the frame's status-bar width and hands the
// layout to the host. Its references count on the painter. An index outside the panes is
// refused with E_INVALIDARG.
#pragma once

#include <oaidl.h>

#include "DispatchTypeInfo.h"
#include "host/IStatusPanes.h"
#include "StatusPanes.h"
#include "host/ZVHostFrame.h"

class CWeb_StatusPanes final : public DispatchThroughTypeInfo<IStatusPanes> {
public:
  // services: one reference is held until the tear-off goes.
  CWeb_StatusPanes(IUnknown& painter, ZVHostFrame* frame, IUnknown* services, HWND window);
  ~CWeb_StatusPanes();
  CWeb_StatusPanes(const CWeb_StatusPanes&) = delete;
  CWeb_StatusPanes& operator=(const CWeb_StatusPanes&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return painter_.QueryInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return painter_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return painter_.Release(); }
  HRESULT STDMETHODCALLTYPE SetPanes(LONG count, LONG* widths) override;
  HRESULT STDMETHODCALLTYPE SetPaneText(LONG index, BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetPaneWidth(LONG index, LONG width) override;
  HRESULT STDMETHODCALLTYPE GetPaneCount(LONG* count) override;

  // WM_USER+15: the frame's status-bar width.
  void Rebuild(std::int32_t totalWidth);

private:
  IUnknown& painter_;
  ZVHostFrame* frame_;
  IUnknown* services_;
  HWND window_;
  std::int32_t totalWidth_ = 0;
  StatusPaneSet panes_;
};
