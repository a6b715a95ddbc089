/*
 * Carries out IDebugFrame calls by finding the right view through the debug broker: answering
 * fires an event with a site or editor view as argument, and the matching view replies with its
 * address. ShowSource first opens a source view, while the other two methods work on existing
 * ones.
 */
#include "CWeb_DebugFrame.h"

#include "CWeb_DbgView.h"
#include "CWeb_Debugger.h"
#include "PainterHelpers.h"

CWeb_DebugFrame::CWeb_DebugFrame(CWeb_Debugger& debugger, IVS_ViewManager* viewManager, IZV_DebugBroker* broker)
    : DispatchThroughTypeInfo(AsIid(zvguid::IID_IDebugFrame)), debugger_(debugger), viewManager_(viewManager), broker_(broker) {
  if (viewManager_)
    viewManager_->AddRef();
  if (broker_)
    broker_->AddRef();
}

CWeb_DebugFrame::~CWeb_DebugFrame() {
  ReleaseAndClear(viewManager_);
  ReleaseAndClear(broker_);
}

// Everything except these two interfaces goes to the debugger, IUnknown included, so both objects
// share one identity.
HRESULT STDMETHODCALLTYPE CWeb_DebugFrame::QueryInterface(REFIID iid, void** out) {
  if (out && (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, AsIid(zvguid::IID_IDebugFrame)))) {
    *out = static_cast<IDebugFrame*>(this);
    AddRef();
    return S_OK;
  }
  return debugger_.QueryInterface(iid, out);
}

ULONG STDMETHODCALLTYPE CWeb_DebugFrame::AddRef() { return debugger_.AddRef(); }
// Doesn't delete the frame; the debugger owns it through a unique_ptr.
ULONG STDMETHODCALLTYPE CWeb_DebugFrame::Release() { return debugger_.Release(); }

void* CWeb_DebugFrame::answering(std::uint32_t event, std::uintptr_t argument) const {
  std::int32_t result = 0;
  if (!broker_ || broker_->Fire(nullptr, event, argument, &result) < 0)
    return nullptr;
  // Going through the unsigned type keeps an address such as 0x80000000 from being sign-extended
  // when widened.
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(result)));
}

HRESULT STDMETHODCALLTYPE CWeb_DebugFrame::ShowSource(IUnknown* document, IUnknown** editorView) {
  if (editorView)
    *editorView = nullptr;
  if (!viewManager_)
    return E_FAIL;
  ZVIString* code = MakeHostString(u"WDS");
  IVS_ViewSite* site = nullptr;
  const ZVSTATUS opened = code ? viewManager_->OpenView(code, 1, &site) : static_cast<ZVSTATUS>(E_FAIL);
  ReleaseAndClear(code);
  if (opened < 0 || !site)
    return E_FAIL;
  // Opening yields only a site, so the view is found by asking which source view has it. The site
  // serves as a key and can be released straight after.
  auto* view = static_cast<CWeb_DbgSourceView*>(static_cast<CWeb_DbgView*>(answering(1, reinterpret_cast<std::uintptr_t>(site))));
  site->Release();
  if (!view)
    return E_FAIL;
  // A null document makes the view ask the user for a file.
  view->LoadDocument(reinterpret_cast<IZV_EditorDocument*>(document), true);
  if (editorView && view->EditorView()) {
    view->EditorView()->AddRef();
    *editorView = reinterpret_cast<IUnknown*>(view->EditorView());
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CWeb_DebugFrame::SetSourceDocument(IUnknown* document, IUnknown* editorView) {
  auto* view = static_cast<CWeb_DbgSourceView*>(static_cast<CWeb_DbgView*>(answering(2, reinterpret_cast<std::uintptr_t>(editorView))));
  if (!view)
    return E_FAIL;
  // With false only the title and description change, unless the document is null and a file gets
  // chosen.
  view->LoadDocument(reinterpret_cast<IZV_EditorDocument*>(document), false);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CWeb_DebugFrame::RefreshView(IUnknown* editorView) {
  // Views of any type answer this event, hence no cast to the source view.
  auto* view = static_cast<CWeb_DbgView*>(answering(0, reinterpret_cast<std::uintptr_t>(editorView)));
  if (!view)
    return E_FAIL;
  view->Refresh();
  return S_OK;
}
