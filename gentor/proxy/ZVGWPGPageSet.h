// ZVGWPGPageSet: the wizard's property pages, the property sheet that shows them inside the
// project painter, and the page site the IDE gave for change reports.
#pragma once

#include <windows.h>

#include <memory>

#include "ZVGWPGGeneralPage.h"
#include "ZVGWPGWebServicePage.h"
#include "host/ZVIUnknown.h"
#include "host/ZVSession.h"

// The IDE's page site: its first own operation marks the pages changed.
class ZVIPageSite : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL SetPageChanged(std::int32_t changed) = 0;
};

class ZVGWPGPageSet {
public:
  ZVGWPGPageSet(ZVSession* session, ZVIUnknown* pageSite, HWND parent);

  // Builds the sheet; its window, or none.
  HWND CreateSheet();
  // Tells the page site that a page changed.
  void PageChanged();

  ZVGWPGGeneralPage& General() { return general_; }
  ZVGWPGWebServicePage& WebService() { return webService_; }
  // Presses the sheet's Apply; false when a page refused.
  bool Apply(HWND sheet);
  ZVSession* Session() const { return session_; }

private:
  ZVGWPGGeneralPage general_;
  ZVGWPGWebServicePage webService_;
  HWND parent_ = nullptr;
  ZVIUnknown* pageSite_ = nullptr;
  ZVSession* session_ = nullptr;
};
