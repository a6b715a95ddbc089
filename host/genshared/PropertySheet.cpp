// genshared's property sheet over comctl32: modal, or modeless and borderless for the painter.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "host/ZVGBaseProperties.h"
#include "host/hostshared.h"

namespace {

INT_PTR CALLBACK pageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* page = reinterpret_cast<PropBasePage*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG: {
      page = reinterpret_cast<PropBasePage*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
      page->Window = window;
      return page->LoadPage();
    }
    case WM_COMMAND:
      if (page)
        page->OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<ZVHWND>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      if (!page)
        return FALSE;
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      LONG_PTR result = header->code == static_cast<UINT>(PSN_APPLY)
                            ? (page->SavePage() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE)
                            : page->OnPageNotify(header);
      SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
      return TRUE;
    }
    case WM_CONTEXTMENU:
      if (page)
        page->OnContextMenu();
      return TRUE;
    case WM_DESTROY:
      if (page)
        page->Window = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

// The sheet answers a pressed button with nonzero once it has pressed it (comctl32's own answer
// is always 0).
LRESULT CALLBACK answerPressedButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  return message == PSM_PRESSBUTTON ? TRUE : result;
}

// The painter shows the sheet inside its own window: no caption, no frame.
int CALLBACK borderless(HWND, UINT message, LPARAM lParam) {
  if (message == PSCB_PRECREATE) {
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(lParam);
    dialog->style &= ~(WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_THICKFRAME | WS_VISIBLE);
    dialog->dwExtendedStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE);
  }
  return 0;
}

struct SheetPages {
  std::vector<PROPSHEETPAGEW> pages;
  PROPSHEETHEADERW header{};
};

void describe(ZVGBaseProperties& sheet, SheetPages& out, HWND owner, DWORD flags) {
  for (std::int32_t i = 0; i < sheet.PageCount; ++i) {
    PropBasePage* page = sheet.Pages ? sheet.Pages[i] : nullptr;
    if (!page)
      continue;
    PROPSHEETPAGEW p{};
    p.dwSize = sizeof(p);
    p.hInstance = static_cast<HINSTANCE>(sheet.Instance);
    p.pszTemplate = MAKEINTRESOURCEW(page->DialogTemplate);
    p.pfnDlgProc = pageProc;
    p.lParam = reinterpret_cast<LPARAM>(page);
    out.pages.push_back(p);
  }
  out.header.dwSize = sizeof(out.header);
  out.header.dwFlags = PSH_PROPSHEETPAGE | flags;
  out.header.hwndParent = owner;
  out.header.hInstance = static_cast<HINSTANCE>(sheet.Instance);
  out.header.pszCaption = MAKEINTRESOURCEW(sheet.CaptionId);
  out.header.nPages = static_cast<UINT>(out.pages.size());
  out.header.ppsp = out.pages.data();
}

}  // namespace

PropBasePage::PropBasePage(void* generator, std::int32_t dialogTemplate, std::int32_t flags, std::int32_t helpNumber)
    : Generator(generator), DialogTemplate(dialogTemplate), Flags(flags), HelpNumber(helpNumber) {}

PropBasePage::~PropBasePage() = default;

void PropBasePage::OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) {
  bool edits = code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE || code == LBN_SELCHANGE;
  if (control && edits && TrackChanges &&
      IsAllowChanges(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<std::intptr_t>(control)))
    SetDirty();
}

std::intptr_t PropBasePage::OnPageNotify(void*) { return 0; }
void PropBasePage::OnContextMenu() {}
std::int32_t PropBasePage::IsAllowChanges(std::uint32_t, std::uintptr_t, std::intptr_t) { return 1; }

void PropBasePage::SetDirty() {
  if (Window)
    PropSheet_Changed(GetParent(static_cast<HWND>(Window)), static_cast<HWND>(Window));
}

ZVGBaseProperties::ZVGBaseProperties(ZVHINSTANCE instance, void* generator, std::int32_t captionId)
    : Instance(instance), Generator(generator), CaptionId(captionId) {}

ZVGBaseProperties::~ZVGBaseProperties() {
  if (Window)
    DestroyWindow(static_cast<HWND>(Window));
  for (std::int32_t i = 0; Pages && i < PageCount; ++i)
    if (Pages[i]) {
      // Pages come from the host allocator: destroy, then give the block back.
      Pages[i]->~PropBasePage();
      ZVMemFree(Pages[i]);
    }
  ZVMemFree(Pages);
  ClearSelection();
}

void ZVGBaseProperties::ClearSelection() {
  for (std::uint32_t i = 0; Libraries && i < LibraryCount; ++i)
    ZVMemFree(Libraries[i]);
  for (std::uint32_t i = 0; Objects && i < ObjectCount; ++i)
    ZVMemFree(Objects[i]);
  ZVMemFree(Libraries);
  ZVMemFree(Objects);
  Libraries = Objects = nullptr;
  LibraryCount = ObjectCount = 0;
}

std::intptr_t ZVGBaseProperties::DoModal() {
  SheetPages sheet;
  describe(*this, sheet, GetActiveWindow(), 0);
  if (sheet.pages.empty())
    return 0;
  INT_PTR result = PropertySheetW(&sheet.header);
  return result > 0 ? result : 0;
}

ZVHWND ZVGBaseProperties::Open() {
  if (Window)
    return Window;
  SheetPages sheet;
  describe(*this, sheet, nullptr, PSH_MODELESS | PSH_USECALLBACK);
  sheet.header.pfnCallback = borderless;
  if (sheet.pages.empty())
    return nullptr;
  INT_PTR window = PropertySheetW(&sheet.header);
  Window = window > 0 ? reinterpret_cast<ZVHWND>(window) : nullptr;
  if (Window)
    SetWindowSubclass(static_cast<HWND>(Window), answerPressedButton, 1, 0);
  return Window;
}
