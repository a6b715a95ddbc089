/*
 * Edits where the WSDL document is and which engine reads it, and shows the generator's selection.
 * Changed values wait in the controls until OnApply has loaded the document with them in a
 * temporary engine; only a successful load moves them into copy_. The selection is not held back
 * that way: it lives in the generator, and ResetSelection empties it at once when another document
 * is picked or the engine choice calls for it. ChooseServices applies the page first, so its
 * dialog starts from accepted settings, then refills the list and reports the change through the
 * page set.
 */
#include "ZVGWPGWebServicePage.h"

#include <commctrl.h>
#include <prsht.h>

#include <string_view>
#include <vector>

#include "ProxyTexts.h"
#include "WPGSelCompSheet.h"
#include "WizardPageRules.h"
#include "ZVGWPGEngine.h"
#include "ZVGWPGPageSet.h"
#include "ZVIWPGGeneratorImpl.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "host/hostthemes.h"

ZVGWPGWebServicePage::ZVGWPGWebServicePage() {
  templateId_ = WebServicePageTemplate;
  helpId_ = 379;
}

INT_PTR ZVGWPGWebServicePage::OnInitDialog() {
  SetItemText(WebLocation, copy_.WsdlLocation);
  SetItemText(WebAssembly, copy_.AssemblyFile);
  CheckDlgButton(window_, WebDotNet, copy_.UseDotNet ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window_, WebEasySoap, copy_.UseDotNet ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(window_, WebFirewall, copy_.Firewall ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(window_, WebDotNet), TRUE);
  EnableWindow(GetDlgItem(window_, WebEngineGroup), TRUE);
  UpdateAssemblyName();
  // The firewall flag is kept as loaded: the box is never offered.
  ShowWindow(GetDlgItem(window_, WebFirewall), SW_HIDE);
  HWND list = GetDlgItem(window_, WebSelection);
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
  RECT client{};
  GetClientRect(list, &client);
  const int width = (client.right - client.left) / 2;
  const int columns[] = {TextSelectedColumn, TextPortsColumn};
  for (int i = 0; i < 2; ++i) {
    std::u16string title(ProxyText(columns[i]));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = width;
    column.pszText = reinterpret_cast<wchar_t*>(title.data());
    ListView_InsertColumn(list, i, &column);
  }
  FillSelectionList();
  ShowFirewallLink();
  return 1;
}

// With visual themes the firewall note becomes a link to the IDE's system options.
void ZVGWPGWebServicePage::ShowFirewallLink() {
  if (!ZVXPThemeHelp().IsXpThemeSupported())
    return;
  HWND note = GetDlgItem(window_, WebFirewallNote);
  if (!note)
    return;
  RECT area{};
  GetWindowRect(note, &area);
  // Two points turn the whole rectangle from screen to client coordinates, in which a child
  // window's position is given.
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&area), 2);
  // The old control goes before the link takes over its place and its control id, the id OnNotify
  // looks for.
  DestroyWindow(note);
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_LINK_CLASS};
  InitCommonControlsEx(&classes);
  const std::u16string text(ProxyText(TextFirewallLink));
  HWND link = CreateWindowExW(0, WC_LINK, reinterpret_cast<const wchar_t*>(text.c_str()),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP, area.left, area.top, area.right - area.left,
                              area.bottom - area.top, window_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(WebFirewallNote)), nullptr, nullptr);
  // A new window does not have the dialog's font, so the link borrows that of the firewall box,
  // which is hidden but still exists.
  if (link)
    SendMessageW(link, WM_SETFONT, SendDlgItemMessageW(window_, WebFirewall, WM_GETFONT, 0, 0), TRUE);
  HWND list = GetDlgItem(window_, WebSelection);
  SetWindowLongPtrW(list, GWL_EXSTYLE, GetWindowLongPtrW(list, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
  // Windows keeps the old frame until SWP_FRAMECHANGED makes it work out the new style; the other
  // flags keep size, place and order.
  SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

INT_PTR ZVGWPGWebServicePage::OnNotify(const NMHDR* header) {
  // Both the mouse click and the Enter key count, and the link's id is compared so that only that
  // link opens the options.
  if (header && header->idFrom == WebFirewallNote &&
      (header->code == static_cast<UINT>(NM_CLICK) || header->code == static_cast<UINT>(NM_RETURN)) &&
      std::wstring_view(reinterpret_cast<const NMLINK*>(header)->item.szID) == L"idSystemOptionsFirewall")
    ZVRunCommand(ZVGetSession(), u"SystemOptions:?page=7");
  if (header && header->idFrom == WebSelection && header->code == static_cast<UINT>(LVN_GETINFOTIPW) && generator_) {
    // The tip names the row's service in full, also where the list leaves it blank.
    const auto* tip = reinterpret_cast<const NMLVGETINFOTIPW*>(header);
    const std::u16string text =
        SelectionRowTip(SelectionRows(generator_->Selection()), static_cast<std::size_t>(tip->iItem));
    // cchTextMax is the size of the control's own buffer, so a longer tip has to be cut to it.
    if (tip->iItem >= 0 && tip->cchTextMax > 0)
      CopyCut(text, reinterpret_cast<char16_t*>(tip->pszText), static_cast<std::size_t>(tip->cchTextMax));
  }
  return ZVGWPGDialog::OnNotify(header);
}

void ZVGWPGWebServicePage::UpdateAssemblyName() {
  const BOOL enabled = AssemblyNameEnabled(IsChecked(WebDotNet)) ? TRUE : FALSE;
  EnableWindow(GetDlgItem(window_, WebAssembly), enabled);
  EnableWindow(GetDlgItem(window_, WebAssemblyLabel), enabled);
}

// Rebuilds the whole list. The rows go in in the order of SelectionRows, which OnNotify relies on
// when it uses a row number as an index into the same rows.
void ZVGWPGWebServicePage::FillSelectionList() {
  HWND list = GetDlgItem(window_, WebSelection);
  if (!list || !generator_)
    return;
  ListView_DeleteAllItems(list);
  std::vector<SelectionRow> rows = SelectionRows(generator_->Selection());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = reinterpret_cast<wchar_t*>(rows[i].Service.data());
    const int row = ListView_InsertItem(list, &item);
    ListView_SetItemText(list, row, 1, reinterpret_cast<wchar_t*>(rows[i].Port.data()));
  }
}

void ZVGWPGWebServicePage::ResetSelection() {
  if (!generator_)
    return;
  generator_->Selection().Clear();
  FillSelectionList();
}

INT_PTR ZVGWPGWebServicePage::OnCommand(UINT code, UINT id, HWND control) {
  if (id == WebBrowse && code == BN_CLICKED) {
    BrowseWsdl(WebLocation);
    return 1;
  }
  if (id == WebServices && code == BN_CLICKED) {
    ChooseServices();
    return 1;
  }
  if (id == WebEasySoap || id == WebDotNet) {
    if (EngineCommandResetsSelection(IsChecked(WebDotNet), id == WebDotNet)) {
      ResetSelection();
      UpdateAssemblyName();
    }
  }
  return ZVGWPGDialog::OnCommand(code, id, control);
}

// Leaving the dialog without a file keeps location and selection. A chosen file empties the
// selection, whose entries were named by the former document.
void ZVGWPGWebServicePage::BrowseWsdl(int controlId) {
  std::u16string file = WsdlBrowseStart(GetItemText(controlId));
  if (!BrowseForSave(file, std::u16string(ProxyText(TextWsdlDialogTitle)),
                     FileDialogFilter(ProxyText(TextWsdlFilter), true),
                     std::u16string(ProxyText(TextWsdlExtensionDefault))))
    return;
  SetItemText(controlId, WsdlLocationOf(file));
  ResetSelection();
}

std::u16string ZVGWPGWebServicePage::TrimmedLocation() const {
  std::u16string text = GetItemText(WebLocation);
  // The result is copied into a string of its own before the buffer given to ZVTrimString goes
  // away; none becomes an empty location.
  const char16_t* trimmed = ZVTrimString(text.data(), 1);
  return trimmed ? std::u16string(trimmed) : std::u16string();
}

void ZVGWPGWebServicePage::ChooseServices() {
  if (TrimmedLocation().empty()) {
    ShowMessage(std::u16string(ProxyText(TextNoLocation)));
    return;
  }
  // A refused apply ends here, its message having been shown by OnApply.
  if (!OnApply() || !generator_)
    return;
  // Read only after the apply, which may have replaced the field's text with the assembly file the
  // engine named.
  const std::u16string assembly = GetItemText(WebAssembly);
  WPGSelCompSheet dialog(owner_ ? owner_->Session() : nullptr, window_);
  dialog.SetAssemblyName(assembly);
  dialog.SetWsdl(TrimmedLocation(), IsChecked(WebDotNet) ? 1 : 0, assembly, copy_.Firewall);
  dialog.SetSelection(&generator_->Selection());
  dialog.SetPrefix(generator_->Info().Prefix);
  dialog.SetAssembly(assembly);
  dialog.DoModal();
  if (!dialog.WasApplied())
    return;
  FillSelectionList();
  if (owner_)
    owner_->PageChanged();
}

INT_PTR ZVGWPGWebServicePage::OnApply() {
  SendMessageW(GetParent(window_), PSM_UNCHANGED, reinterpret_cast<WPARAM>(window_), 0);
  WebServiceValues page;
  page.Location = TrimmedLocation();
  page.UseDotNet = IsChecked(WebDotNet) ? 1 : 0;
  page.AssemblyFile = GetItemText(WebAssembly);
  page.Firewall = IsChecked(WebFirewall) ? 1 : 0;
  const WebServiceValues copy{copy_.WsdlLocation, copy_.UseDotNet, copy_.AssemblyFile, copy_.Firewall};
  // Without a difference the document is not loaded again, so ChooseServices can apply the page
  // each time at little cost.
  if (!WebServiceChanged(page, copy))
    return 1;
  ZVGWPGEngine engine(owner_ ? owner_->Session() : nullptr);
  engine.SetAssemblyName(page.AssemblyFile.c_str());
  if (!engine.LoadWsdl(page.Location.c_str(), page.UseDotNet, page.Firewall, 0)) {
    // The text is shown while the engine still exists. copy_ has not been touched yet, so the
    // former settings stand.
    const char16_t* error = engine.GetErrorText();
    ShowMessage(error ? error : u"");
    return 0;
  }
  copy_.WsdlLocation = page.Location;
  copy_.UseDotNet = page.UseDotNet;
  copy_.Firewall = page.Firewall;
  // The engine may name none; then the stored assembly values stay.
  if (const char16_t* assembly = engine.GetAssemblyFile()) {
    copy_.AssemblyPath = assembly;
    copy_.AssemblyFile = AssemblyFileOf(copy_.AssemblyPath);
    SetItemText(WebAssembly, copy_.AssemblyFile);
  }
  return 1;
}
