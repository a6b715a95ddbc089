// The generator's property sheet shown as a child window of the IDE's project painter, and the
// painter's saved objects handed back to the generator.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "HostText.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/ZVGBaseProperties.h"
#include "zv/barrier.h"

// A sheet is made only while there is none, and kept UI state goes into it before any window
// opens. A nonzero flag stops there and answers ZV_OK even without a sheet; zero also opens the
// window, which fails without one. ParentWindow is set first because OpenPropertyWindow attaches
// the window to it.
ZVSTATUS ZVIGeneratorBaseImpl::CreatePages(std::int32_t flag, ZVHWND parent) {
  ParentWindow = parent;
  return zv::Barrier(ZV_FAIL, [&] {
    if (!PropertySheet) {
      PropertySheet = CreatePropertySheet();
      if (PropertySheet && !KeptUIState.empty())
        InstallUIState(KeptUIState);
    }
    return flag == 0 ? OpenPropertyWindow() : ZV_OK;
  });
}

ZVSTATUS ZVIGeneratorBaseImpl::OpenPropertyWindow() {
  SheetWindow = PropertySheet ? PropertySheet->Open() : nullptr;
  if (!SheetWindow)
    return ZV_FAIL;
  SetParent(static_cast<HWND>(SheetWindow), static_cast<HWND>(ParentWindow));
  ResizePages();
  return ZV_OK;
}

ZVSTATUS ZVIGeneratorBaseImpl::ResizePages() {
  RECT client{};
  if (SheetWindow && GetClientRect(static_cast<HWND>(ParentWindow), &client))
    MoveWindow(static_cast<HWND>(SheetWindow), 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
  return ZV_OK;
}

ZVSTATUS ZVIGeneratorBaseImpl::ApplyPropertyWindow() {
  if (!SheetWindow)
    return ZV_FAIL;
  return SendMessageW(static_cast<HWND>(SheetWindow), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0) ? ZV_OK : ZV_FAIL;
}

ZVSTATUS ZVIGeneratorBaseImpl::ApplyPages() {
  return zv::Barrier(ZV_FAIL, [&] { return ApplyPropertyWindow(); });
}

// The new site gains its reference before the old one loses its own, so passing the same site
// again cannot destroy it in between.
ZVSTATUS ZVIGeneratorBaseImpl::SetPageSite(ZVIUnknown* site) {
  if (site)
    site->AddRef();
  if (PageSite)
    PageSite->Release();
  PageSite = site;
  return ZV_OK;
}

ZVSTATUS ZVIGeneratorBaseImpl::RestoreObjects() {
  std::uint32_t names = PropertySheet ? PropertySheet->ObjectCount : 0;
  if (names == 0) {
    SetObjects(nullptr, 0);
    return ZV_OK;
  }
  std::vector<ZVIUnknown*> found;
  ZVITarget* target = nullptr;
  ZVSTATUS status = Site ? Site->GetTarget(&target) : ZV_FAIL;
  if (status >= 0 && target) {
    // A name that is empty or not found is passed over without changing the status, so fewer
    // objects than names may be handed on.
    for (std::uint32_t i = 0; i < names; ++i) {
      CZV_String name = HostText(PropertySheet->Objects[i]);
      ZVIUnknown* object = nullptr;
      if (!name.IsEmpty() && target->FindObject(name.Get(), &object) >= 0 && object)
        found.push_back(object);
    }
  }
  // This also runs when there is no target, handing over an empty set.
  SetObjects(found.empty() ? nullptr : found.data(), static_cast<std::int32_t>(found.size()));
  // FindObject's references end here, so SetObjects has to hold its own for whatever it keeps.
  for (ZVIUnknown* object : found)
    object->Release();
  if (target)
    target->Release();
  return status;
}
