#include "ZVGWPGPageSet.h"

#include <prsht.h>

#include <array>

#include "ModuleInstance.h"
#include "ProxyTexts.h"
#include "host/gensharedwizard.h"

ZVGWPGPageSet::ZVGWPGPageSet(ZVSession* session, ZVIUnknown* pageSite, HWND parent)
    : parent_(parent), pageSite_(pageSite), session_(session) {
  general_.SetOwner(this);
  webService_.SetOwner(this);
}

void ZVGWPGPageSet::PageChanged() {
  if (pageSite_)
    static_cast<ZVIPageSite*>(pageSite_)->SetPageChanged(1);
}

bool ZVGWPGPageSet::Apply(HWND sheet) {
  general_.ClearApplyRefused();
  webService_.ClearApplyRefused();
  // The sheet's answer to the press says nothing reliable: the pages report a refusal themselves.
  SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
  return !general_.ApplyRefused() && !webService_.ApplyRefused();
}

HWND ZVGWPGPageSet::CreateSheet() {
  std::array<ZVGWPGDialog*, 2> pages{&general_, &webService_};
  std::array<PROPSHEETPAGEW, pages.size()> records{};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The sheet steps through the array by each record's size: it must be the element's size.
    records[i].dwSize = sizeof(PROPSHEETPAGEW);
    records[i].dwFlags = PSP_HASHELP;
    records[i].hInstance = static_cast<HINSTANCE>(ModuleInstance);
    records[i].pszTemplate = MAKEINTRESOURCEW(pages[i]->TemplateId());
    records[i].pfnDlgProc = &ZVGWPGDialog::PageProc;
    records[i].lParam = reinterpret_cast<LPARAM>(pages[i]);
  }
  // The caption is the module's text: its texts are a table, not string resources.
  const std::u16string caption(ProxyText(TextCaption));
  PROPSHEETHEADERW header{};
  header.dwSize = PROPSHEETHEADERW_V1_SIZE;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_PROPTITLE;
  header.hwndParent = parent_ ? parent_ : GetActiveWindow();
  header.hInstance = static_cast<HINSTANCE>(ModuleInstance);
  header.pszCaption = reinterpret_cast<const wchar_t*>(caption.c_str());
  header.nPages = static_cast<UINT>(records.size());
  header.nStartPage = 0;
  header.ppsp = records.data();
  return static_cast<HWND>(ZVGenCreatePropertySheet(&header));
}
