// genshared's property sheet over comctl32: modal, or modeless and borderless for the painter.
#include <windows.h>
#include <commctrl.h>

#include <new>
#include <optional>
#include <vector>

#include "SheetPageSlots.h"
#include "host/ZVGBaseProperties.h"
#include "host/hostshared.h"

namespace {

struct SheetState;

// What a page's dialog is told about itself: its page and its sheet's record.
struct PageSlot {
  PropBasePage* page = nullptr;
  SheetState* state = nullptr;
};

// One open sheet: each array place's page description (to put a hidden page back) and which
// places are on show. A hidden page keeps its object, so it comes back with what it holds.
struct SheetState {
  explicit SheetState(ZVGBaseProperties& sheet);
  std::vector<PageSlot> slots;
  std::vector<PROPSHEETPAGEW> pages;  // per array place; dwSize 0 where there is no page
  SheetPageSlots shown;
  bool ownedByWindow = false;         // freed when the sheet window goes
};

constexpr UINT_PTR kShowHideSubclass = 2;
LRESULT CALLBACK showAndHidePages(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);

// The page whose dialog is being filled on this thread: the control notifications its own
// filling sends are no change by the user.
thread_local const PropBasePage* loadingPage = nullptr;

bool isSheetNotice(UINT code) { return code <= static_cast<UINT>(PSN_FIRST) && code >= static_cast<UINT>(PSN_LAST); }

INT_PTR CALLBACK pageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* page = reinterpret_cast<PropBasePage*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG: {
      auto* slot = reinterpret_cast<PageSlot*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
      page = slot->page;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
      // The first page may show or hide others while the sheet is still being made.
      SetWindowSubclass(GetParent(window), showAndHidePages, kShowHideSubclass, reinterpret_cast<DWORD_PTR>(slot->state));
      page->Window = window;
      const PropBasePage* outer = loadingPage;
      loadingPage = page;
      const std::int32_t loaded = page->LoadPage();
      loadingPage = outer;
      return loaded;
    }
    case WM_COMMAND:
      if (page)
        page->OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<ZVHWND>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      if (!page)
        return FALSE;
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->code == static_cast<UINT>(PSN_APPLY)) {
        SetWindowLongPtrW(window, DWLP_MSGRESULT, page->SavePage() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
        return TRUE;
      }
      const LONG_PTR answer = page->OnPageNotify(header);
      // A page's answer reaches its controls; the sheet's own notifications (becoming active,
      // being left, cancel, reset) get the answer that lets the sheet go on, since any other
      // means "stay" or "refused" to the sheet and pages answer them for their own ends.
      // Written only when it differs: every write of a window's extra bytes is a round trip to
      // the window manager under Wine, and a list filled with many rows notifies once per row.
      const LONG_PTR result = isSheetNotice(header->code) ? 0 : answer;
      if (GetWindowLongPtrW(window, DWLP_MSGRESULT) != result)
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

std::vector<bool> presentPages(ZVGBaseProperties& sheet) {
  std::vector<bool> present;
  for (std::int32_t i = 0; i < sheet.PageCount; ++i)
    present.push_back(sheet.Pages && sheet.Pages[i]);
  return present;
}

SheetState::SheetState(ZVGBaseProperties& sheet)
    : slots(presentPages(sheet).size()), pages(slots.size()), shown(presentPages(sheet)) {
  for (size_t i = 0; i < slots.size(); ++i) {
    PropBasePage* page = sheet.Pages ? sheet.Pages[i] : nullptr;
    if (!page)
      continue;
    slots[i] = {page, this};
    PROPSHEETPAGEW& p = pages[i];
    p.dwSize = sizeof(p);
    p.hInstance = static_cast<HINSTANCE>(sheet.Instance);
    p.pszTemplate = MAKEINTRESOURCEW(page->DialogTemplate);
    p.pfnDlgProc = pageProc;
    p.lParam = reinterpret_cast<LPARAM>(&slots[i]);
  }
}

// Messages ZVG_PSM_SHOWPAGE and ZVG_PSM_HIDEPAGE name a page by its array place; the window
// holds only the shown pages, so the place becomes a tab position first.
LRESULT CALLBACK showAndHidePages(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* state = reinterpret_cast<SheetState*>(data);
  const auto place = static_cast<long long>(wParam);
  switch (message) {
    case ZVG_PSM_SHOWPAGE: {
      std::optional<int> at = state->shown.Show(place);
      if (!at)
        return FALSE;
      HPROPSHEETPAGE page = CreatePropertySheetPageW(&state->pages[static_cast<size_t>(place)]);
      if (page && PropSheet_InsertPage(window, static_cast<WPARAM>(*at), page))
        return TRUE;
      if (page)
        DestroyPropertySheetPage(page);
      state->shown.Hide(place);
      return FALSE;
    }
    case ZVG_PSM_HIDEPAGE: {
      std::optional<int> at = state->shown.Hide(place);
      if (!at)
        return FALSE;
      PropSheet_RemovePage(window, *at, nullptr);  // ends the page's dialog, not its object
      return TRUE;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, showAndHidePages, kShowHideSubclass);
      if (state->ownedByWindow)
        delete state;
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

struct SheetPages {
  std::vector<PROPSHEETPAGEW> pages;
  PROPSHEETHEADERW header{};
};

void describe(ZVGBaseProperties& sheet, SheetState& state, SheetPages& out, HWND owner, DWORD flags) {
  for (const PROPSHEETPAGEW& p : state.pages)
    if (p.dwSize)
      out.pages.push_back(p);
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
  if (control && edits && TrackChanges && this != loadingPage &&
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
  SheetState state(*this);
  SheetPages sheet;
  describe(*this, state, sheet, GetActiveWindow(), 0);
  if (sheet.pages.empty())
    return 0;
  INT_PTR result = PropertySheetW(&sheet.header);
  return result > 0 ? result : 0;
}

ZVHWND ZVGBaseProperties::Open() {
  if (Window)
    return Window;
  auto* state = new (std::nothrow) SheetState(*this);
  if (!state)
    return nullptr;
  SheetPages sheet;
  describe(*this, *state, sheet, nullptr, PSH_MODELESS | PSH_USECALLBACK);
  sheet.header.pfnCallback = borderless;
  INT_PTR window = sheet.pages.empty() ? 0 : PropertySheetW(&sheet.header);
  Window = window > 0 ? reinterpret_cast<ZVHWND>(window) : nullptr;
  if (!Window) {
    delete state;
    return nullptr;
  }
  SetWindowSubclass(static_cast<HWND>(Window), answerPressedButton, 1, 0);
  state->ownedByWindow = true;
  SetWindowSubclass(static_cast<HWND>(Window), showAndHidePages, kShowHideSubclass, reinterpret_cast<DWORD_PTR>(state));
  return Window;
}
