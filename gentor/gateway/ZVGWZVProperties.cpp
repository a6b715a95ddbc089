/*
 * Fills one page and one header for the common controls property sheet and shows them. Both
 * structures and Page must outlive the call, since PageProc reaches &Page through the page's
 * lParam.
 */
#include "ZVGWZVProperties.h"

#include <commctrl.h>

#include "GatewayResources.h"
#include "ModuleInstance.h"
#include "host/legacy.h"

INT_PTR ZVGWZVProperties::Run() {
  auto instance = static_cast<HINSTANCE>(ModuleInstance);
  PROPSHEETPAGEW page{};
  page.dwSize = sizeof(page);
  page.dwFlags = PSP_HASHELP;
  page.hInstance = instance;
  page.pszTemplate = MAKEINTRESOURCEW(Page.TemplateId());
  page.pfnDlgProc = ZVGWZVGeneralPage::PageProc;
  page.lParam = reinterpret_cast<LPARAM>(&Page);

  PROPSHEETHEADERW header{};
  header.dwSize = sizeof(header);
  // PSH_PROPSHEETPAGE makes the sheet read ppsp, not an array of page handles.
  header.dwFlags = PSH_PROPTITLE | PSH_PROPSHEETPAGE;
  header.hwndParent = GetActiveWindow();
  header.hInstance = instance;
  header.pszCaption = MAKEINTRESOURCEW(IDS_SHEET_CAPTION);
  header.nPages = 1;
  header.nStartPage = 0;
  header.ppsp = &page;
  return ZVPropertySheet(&header);
}
