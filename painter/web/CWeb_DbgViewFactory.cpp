/*
 * Creates a view through CWeb_DbgView::Make, gives it its window and hands the caller one
 * reference; the factory's own count starts at 1 for its creator.
 */
#include "CWeb_DbgViewFactory.h"

#include "CWeb_DbgView.h"
#include "PainterHelpers.h"
#include "zv/barrier.h"

ZVSTATUS CWeb_DbgViewFactory::QueryInterface(const ZVGUID* iid, void** out) {
  if (!iid || !out)
    return static_cast<ZVSTATUS>(E_POINTER);
  *out = nullptr;
  if (!ZVSameGUID(*iid, zvguid::IID_ZVIUnknown) && !ZVSameGUID(*iid, zvguid::IID_IVS_ViewFactory))
    return static_cast<ZVSTATUS>(E_NOINTERFACE);
  *out = this;
  AddRef();
  return S_OK;
}

std::uint32_t CWeb_DbgViewFactory::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0)
    delete this;
  return static_cast<std::uint32_t>(left);
}

ZVSTATUS CWeb_DbgViewFactory::CreateView(IVS_ViewSite* site, std::uintptr_t parent, ZVIString* typeCode, IVS_ViewWindow** out) {
  if (!out)
    return static_cast<ZVSTATUS>(E_POINTER);
  *out = nullptr;
  return zv::Barrier(static_cast<ZVSTATUS>(E_FAIL), [&]() -> ZVSTATUS {
    CWeb_DbgView* view = CWeb_DbgView::Make(debugger_, site, HostStringText(typeCode));
    if (!view)
      return static_cast<ZVSTATUS>(E_FAIL);
    // Reports no result, so a view whose editor couldn't be made is still returned as a success.
    view->CreateViewWindow(parent);
    *out = static_cast<IVS_ViewWindow*>(view);
    // Taken before the creation reference is dropped, because a view without a window has no other
    // reference to keep it alive.
    view->AddRef();
    view->Release();  // the creation reference
    return S_OK;
  });
}
