// The debugger's IDebugFrame tear-off: its references count on the debugger.
#pragma once

#include "DispatchTypeInfo.h"
#include "IDebugFrame.h"
#include "host/ZVDebugObjects.h"

class CWeb_Debugger;

class CWeb_DebugFrame final : public DispatchThroughTypeInfo<IDebugFrame> {
public:
  CWeb_DebugFrame(CWeb_Debugger& debugger, IVS_ViewManager* viewManager, IZV_DebugBroker* broker);
  ~CWeb_DebugFrame();
  CWeb_DebugFrame(const CWeb_DebugFrame&) = delete;
  CWeb_DebugFrame& operator=(const CWeb_DebugFrame&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE ShowSource(IUnknown* document, IUnknown** editorView) override;
  HRESULT STDMETHODCALLTYPE SetSourceDocument(IUnknown* document, IUnknown* editorView) override;
  HRESULT STDMETHODCALLTYPE RefreshView(IUnknown* editorView) override;

private:
  // The view (a CWeb_DbgView) the broker's subscribers answered for the event, or none.
  void* answering(std::uint32_t event, std::uintptr_t argument) const;

  CWeb_Debugger& debugger_;
  IVS_ViewManager* viewManager_;
  IZV_DebugBroker* broker_;
};
