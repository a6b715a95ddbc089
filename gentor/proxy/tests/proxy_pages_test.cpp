// The proxy wizard's property pages driven as the IDE drives them: made in a painter window,
// filled from the project, edited through their controls, applied back into the project.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "ClippedTexts.h"
#include "ProxyModuleTest.h"
#include "IdeObject.h"
#include "IdeStream.h"
#include "host/ZVGuids.h"
#include "host/ZVIGeneratorUI.h"
#include "host/hostdialogs.h"
#include "host/hostthemes.h"
#include "hostshared/hostsharedControl.h"
#include "hostsys/hostsysControl.h"

namespace {

// SetPageChanged is the first virtual method after those of ZVIUnknown. The pages call it through
// this interface, so its position and signature have to stay as they are.
class PageSiteInterface : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL SetPageChanged(std::int32_t changed) = 0;
};

class RecordingPageSite final : public zvide::IdeObject<PageSiteInterface> {
public:
  // Adds up the values passed instead of counting calls, so a report of 0 leaves the sum as it is.
  ZVSTATUS ZV_STDCALL SetPageChanged(std::int32_t changed) override {
    changes += changed;
    return ZV_OK;
  }
  int changes = 0;
};

// The selection dialog, before OK: by default everything is checked with the space key on the root.
void checkEverything(HWND, HWND tree) {
  TreeView_SelectItem(tree, TreeView_GetRoot(tree));
  // Posted, so the key is handled once the dialog runs its message loop. The OK that closeBoxes
  // posts afterwards stays behind it in the queue, and the check is in place before the dialog
  // closes.
  PostMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
}
// Called by closeBoxes when the selection dialog is activated. A test may put its own action here;
// ProxyPages::TearDown puts the default back.
void (*selectionAction)(HWND box, HWND tree) = checkEverything;

// Message boxes of this thread are answered at once; their texts are kept.
std::vector<std::wstring> boxTexts;
HHOOK boxHook = nullptr;
// Runs while a box is being activated, inside the call that opened it. A modal box would otherwise
// wait for a user and the test would hang. The answers are posted, not sent, so the box finishes
// opening first and closes from its own message loop.
LRESULT CALLBACK closeBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t name[16]{};
    GetClassNameW(box, name, 16);
    // Message boxes and other dialogs share the class #32770. The text control 0xFFFF marks a
    // message box; a window with a tree under id 943 is taken for the selection dialog.
    if (std::wstring(name) == L"#32770" && GetDlgItem(box, 0xFFFF)) {
      wchar_t text[512]{};
      GetDlgItemTextW(box, 0xFFFF, text, 512);
      boxTexts.emplace_back(text);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else if (HWND tree = GetDlgItem(box, 943)) {
      selectionAction(box, tree);
      // Posted after the action has run, so whatever the action sent or posted takes effect before
      // OK.
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }
  }
  return CallNextHookEx(boxHook, code, wParam, lParam);
}

class ProxyPages : public ProxyModuleTest {
protected:
  void SetUp() override {
    ProxyModuleTest::SetUp();
    ASSERT_EQ(generator_->QueryInterface(&zvguid::IID_ZVIGeneratorUI, reinterpret_cast<void**>(&ui_)), ZV_OK);
    // Gives the reference back at once: ui_ is a borrowed pointer, kept alive by generator_, and
    // must not be used after TearDown has cleared that.
    ui_->Release();
    // COMPONENT and PACKAGE begin with a count, followed by that many names separated by tabs.
    // Here one component is chosen, written as service, port and proxy name joined by "::", and no
    // package.
    const std::u16string stored =
        u"\r\nWSDLLOCATION:https://127.0.0.1/calc?wsdl\t\r\nCOMPONENT:1\tCalc::CalcSoap::ws_CalcSoap\r\n"
        u"PACKAGE:0\r\nCOMMENT:made here\r\nDEPLOYMENT:C:\\lib\\proxies.zvl\t1\t0\r\nPROJECT:calc\r\n"
        u"PREFIX:ws_\r\nASSEMBLY:0\t0\t\r\n";
    auto* in = new zvide::IdeStream(u"calc", utf16Bytes(stored));
    ASSERT_EQ(generator_->LoadProperties(in), ZV_OK);
    // The stream starts with one reference, held by this code, and it is given up as soon as the
    // project is loaded.
    in->Release();
    painter_ = CreateWindowExW(0, L"STATIC", L"painter", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(painter_, nullptr);
    site_ = new RecordingPageSite();
    ASSERT_EQ(ui_->SetPageSite(site_), ZV_OK);
    ASSERT_EQ(ui_->CreatePages(0, painter_), ZV_OK);
    // The property sheet is taken to be the painter's first child window, so nothing else may be
    // created in the painter before this.
    sheet_ = GetWindow(painter_, GW_CHILD);
    ASSERT_NE(sheet_, nullptr);
    page_ = PropSheet_GetCurrentPageHwnd(sheet_);
    ASSERT_NE(page_, nullptr);
    // The texts are global and would otherwise still hold the boxes of an earlier test.
    boxTexts.clear();
    // Limited to this thread, so boxes of other threads are left alone. It stays in force until
    // TearDown removes it.
    boxHook = SetWindowsHookExW(WH_CBT, closeBoxes, nullptr, GetCurrentThreadId());
  }
  // The order matters. The generator side goes first, so the last Release of the site must return
  // 0; any other count means a page still holds a reference. The painter is destroyed last, since
  // the sheet lives inside it.
  void TearDown() override {
    UnhookWindowsHookEx(boxHook);
    selectionAction = checkEverything;
    ProxyModuleTest::TearDown();
    generator_ = nullptr;
    EXPECT_EQ(site_->Release(), 0u);
    DestroyWindow(painter_);
  }
  // Saves the project as it stands into a new stream and returns the raw bytes. They hold UTF-16,
  // which is why the tests search them with utf16Bytes. Text typed into a control but not yet
  // taken over does not appear.
  std::string saved() {
    auto* out = new zvide::IdeStream(u"calc");
    EXPECT_EQ(generator_->SaveProperties(out), ZV_OK);
    std::string bytes = out->Bytes();
    out->Release();
    return bytes;
  }
  // Reads from the page in page_, so a test that switches pages must update page_ first. A missing
  // control gives an empty string, and longer texts are cut at 299 characters.
  std::wstring text(int id) {
    wchar_t buffer[300]{};
    GetDlgItemTextW(page_, id, buffer, 300);
    return buffer;
  }
  ZVIGeneratorUI* ui_ = nullptr;
  RecordingPageSite* site_ = nullptr;
  HWND painter_ = nullptr;
  HWND sheet_ = nullptr;
  HWND page_ = nullptr;
};

TEST_F(ProxyPages, GeneralPageShowsTheProject) {
  EXPECT_EQ(text(941), L"C:\\lib\\proxies.zvl");
  EXPECT_EQ(text(946), L"made here");
  EXPECT_EQ(text(951), L"ws_");
  EXPECT_EQ(IsDlgButtonChecked(page_, 939), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page_, 940), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_, 950)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 950)));
  RECT client{}, sheet{};
  GetClientRect(painter_, &client);
  GetWindowRect(sheet_, &sheet);
  // The window rectangle is in screen coordinates and the client rectangle starts at 0, so the
  // width has to be compared with client.right.
  EXPECT_EQ(sheet.right - sheet.left, client.right);
}

TEST_F(ProxyPages, LibraryChecksKeepThePageOpen) {
  // The extension must end the path and its case does not matter: ".zvl" in a folder name or
  // before ".bak" is refused, ".ZVL" is accepted.
  struct Case {
    const wchar_t* library;
    const wchar_t* message;  // none: applied
  } cases[] = {
      {L"", L"No deployment ZVL was specified.\n\nPlease specify the Deployment ZVL property."},
      {L"C:\\lib\\proxies", L"The deployment ZVL must have a '.zvl' extension."},
      {L"C:\\a.zvl\\proxies", L"The deployment ZVL must have a '.zvl' extension."},
      {L"C:\\lib\\proxies.zvl.bak", L"The deployment ZVL must have a '.zvl' extension."},
      {L"C:\\lib\\OTHER.ZVL", nullptr},
  };
  for (const Case& c : cases) {
    boxTexts.clear();
    SetDlgItemTextW(page_, 941, c.library);
    const ZVSTATUS applied = ui_->ApplyPages();
    if (c.message) {
      EXPECT_NE(applied, ZV_OK) << c.library;
      ASSERT_EQ(boxTexts.size(), 1u) << c.library;
      EXPECT_EQ(boxTexts[0], c.message);
      // A refused path leaves the project with the library loaded in SetUp. This holds because the
      // accepted row comes last; after it the project contains OTHER.ZVL instead.
      EXPECT_NE(saved().find(utf16Bytes(u"C:\\lib\\proxies.zvl")), std::string::npos);
    } else {
      EXPECT_EQ(applied, ZV_OK);
      EXPECT_TRUE(boxTexts.empty());
      EXPECT_NE(saved().find(utf16Bytes(u"OTHER.ZVL")), std::string::npos);
    }
  }
}

TEST_F(ProxyPages, ClearBoxEnablesConfirmAndReportsAChange) {
  // The box starts checked, so this click clears it and disables its dependants; the second click
  // checks it again.
  SendDlgItemMessageW(page_, 939, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 940)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 947)));
  EXPECT_GE(site_->changes, 1);
  SendDlgItemMessageW(page_, 939, BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page_, 940)));
}

TEST_F(ProxyPages, PrefixRenamesProxiesWhenLeft) {
  SetDlgItemTextW(page_, 951, L"my_");
  // Setting the text does not move the focus, so the notification for leaving the field is sent by
  // hand.
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(951, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(page_, 951)));
  const std::string bytes = saved();
  EXPECT_NE(bytes.find(utf16Bytes(u"PREFIX:my_")), std::string::npos);
  // Only the proxy name, the third part, takes the new prefix: ws_CalcSoap becomes my_CalcSoap,
  // while service and port stay. No apply is needed for this.
  EXPECT_NE(bytes.find(utf16Bytes(u"Calc::CalcSoap::my_CalcSoap")), std::string::npos);
}

TEST_F(ProxyPages, ContextMenuOffersHelp) {
  std::uint32_t first = 0;
  std::int32_t items = 0;
  // The stub's counter runs on across tests, so only the difference from this value means
  // anything.
  const std::int32_t before = ZVStubPopupMenus(nullptr, nullptr);
  SendMessageW(page_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page_), 0);
  EXPECT_EQ(ZVStubPopupMenus(&first, &items), before + 1);
  EXPECT_EQ(first, 40002u);
  EXPECT_EQ(items, 1);
  std::uint32_t helpId = 0;
  const std::int32_t asked = ZVStubHelpRequests(nullptr);
  // Sends the command of the menu's only item, as choosing it would.
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(40002, 0), 0);
  EXPECT_EQ(ZVStubHelpRequests(&helpId), asked + 1);
  EXPECT_EQ(helpId, 378u);
}

}  // namespace

namespace {

// Reuses the loaded project and the hook of ProxyPages, but moves to the second page. page_ is
// replaced, so text() and the control ids below refer to that page.
class WebServicePage : public ProxyPages {
protected:
  void SetUp() override {
    ProxyPages::SetUp();
    // With a null page handle the index decides; 1 is the second page.
    PropSheet_SetCurSel(sheet_, nullptr, 1);
    page_ = PropSheet_GetCurrentPageHwnd(sheet_);
    ASSERT_NE(page_, nullptr);
  }
  std::wstring cell(int row, int column) {
    wchar_t buffer[100]{};
    ListView_GetItemText(GetDlgItem(page_, 970), row, column, buffer, 100);
    return buffer;
  }
};

TEST_F(WebServicePage, ShowsTheProjectAndItsSelection) {
  EXPECT_EQ(text(934), L"https://127.0.0.1/calc?wsdl");
  EXPECT_EQ(IsDlgButtonChecked(page_, 972), BST_CHECKED);
  // Field 967 is usable only with the other engine button, 973; the stored project has 972 chosen.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 967)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_, 966)));
  ASSERT_EQ(ListView_GetItemCount(GetDlgItem(page_, 970)), 1);
  // The stored "Calc::CalcSoap::ws_CalcSoap" fills one row: service in column 0, port in column 1.
  EXPECT_EQ(cell(0, 0), L"Calc");
  EXPECT_EQ(cell(0, 1), L"CalcSoap");
}

// In a painter window of 640 x 520 every page shows whole: each control lies inside the window
// and each text fits its control.
TEST_F(WebServicePage, EveryPageShowsWholeInThePainter) {
  // The size given is that of the whole window with its frame, so the controls have to fit the
  // smaller client area read below.
  SetWindowPos(painter_, nullptr, 0, 0, 640, 520, SWP_NOZORDER | SWP_NOMOVE);
  ASSERT_EQ(ui_->ResizePages(), ZV_OK);  // as the painter does when its window changes size
  RECT client{};
  GetClientRect(painter_, &client);
  for (int index = 0; index < 2; ++index) {
    PropSheet_SetCurSel(sheet_, nullptr, index);
    HWND page = PropSheet_GetCurrentPageHwnd(sheet_);
    ASSERT_NE(page, nullptr);
    for (HWND control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      // The painter is created without WS_VISIBLE, and IsWindowVisible also looks at the parents.
      // The control's own style bit tells which controls the page means to show.
      if (!(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE))
        continue;
      RECT box{};
      GetWindowRect(control, &box);
      // A rectangle is passed as two points, which brings both corners from screen into painter
      // coordinates.
      MapWindowPoints(nullptr, painter_, reinterpret_cast<POINT*>(&box), 2);
      EXPECT_LE(box.bottom, client.bottom) << "page " << index << ", control " << GetDlgCtrlID(control);
      EXPECT_LE(box.right, client.right) << "page " << index << ", control " << GetDlgCtrlID(control);
    }
    for (const std::wstring& clipped : cliptest::ClippedTexts(page))
      ADD_FAILURE() << "page " << index << ": a text does not show whole: " << std::string(clipped.begin(), clipped.end());
  }
}

TEST_F(WebServicePage, SelectionTipsNameTheRow) {
  // The capacity includes the terminator: with 5, "Calc: CalcSoap" is cut to "Calc", four
  // characters and a null. Row 1 lies past the single row, so its tip stays empty.
  struct Case {
    int row;
    int capacity;
    const wchar_t* expected;
  } cases[] = {{0, 80, L"Calc: CalcSoap"}, {0, 5, L"Calc"}, {1, 80, L""}};
  for (const Case& c : cases) {
    // One character more than the page is told about. It must still be '#' afterwards, which shows
    // that nothing was written past the capacity.
    std::wstring buffer(static_cast<std::size_t>(c.capacity) + 1, L'#');
    buffer[0] = L'\0';
    NMLVGETINFOTIPW tip{};
    tip.hdr.hwndFrom = GetDlgItem(page_, 970);
    tip.hdr.idFrom = 970;
    tip.hdr.code = LVN_GETINFOTIPW;
    tip.pszText = buffer.data();
    tip.cchTextMax = c.capacity;
    tip.iItem = c.row;
    SendMessageW(page_, WM_NOTIFY, 970, reinterpret_cast<LPARAM>(&tip));
    EXPECT_EQ(std::wstring(buffer.c_str()), c.expected) << c.row << " " << c.capacity;
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.capacity)], L'#');
  }
}

TEST_F(WebServicePage, EngineButtonsClearTheSelection) {
  SendDlgItemMessageW(page_, 973, BM_CLICK, 0, 0);
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(page_, 970)), 0);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page_, 967)));
  // The project loses its selection with the click itself, without an apply.
  EXPECT_NE(saved().find(utf16Bytes(u"COMPONENT:0")), std::string::npos);
  SendDlgItemMessageW(page_, 972, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 967)));
}

TEST_F(WebServicePage, AppliesLoadOnlyWhatChanged) {
  // The stored address is not served: unchanged, nothing is loaded and the apply succeeds.
  EXPECT_EQ(ui_->ApplyPages(), ZV_OK);
  EXPECT_TRUE(boxTexts.empty());
  // A changed address makes the apply load it. The file does not exist, so one box appears, the
  // apply fails and the project keeps its old address.
  SetDlgItemTextW(page_, 934, L"file://Z:\\no\\such\\calc.wsdl");
  EXPECT_NE(ui_->ApplyPages(), ZV_OK);
  EXPECT_EQ(boxTexts.size(), 1u);
  EXPECT_NE(saved().find(utf16Bytes(u"WSDLLOCATION:https://127.0.0.1/calc?wsdl")), std::string::npos);
}

TEST_F(WebServicePage, ServicesNeedALocation) {
  // Blanks alone count as no location, so the button reports it instead of trying to load.
  SetDlgItemTextW(page_, 934, L"   ");
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(971, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page_, 971)));
  ASSERT_EQ(boxTexts.size(), 1u);
  EXPECT_EQ(boxTexts[0], L"Please specify a WSDL location.");
}

}  // namespace

namespace {

TEST_F(WebServicePage, SelectionDialogChoosesWholeServices) {
  const std::u16string location = std::u16string(u"file://") + ZV_TEST_SOURCE_DIR_U16 + u"/fixtures/calc.wsdl";
  // wchar_t has 16 bits on Windows, as char16_t does, so the text can be passed on without
  // conversion.
  SetDlgItemTextW(page_, 934, reinterpret_cast<const wchar_t*>(location.c_str()));
  // Taken after the address is set, so that a change reported for typing is not mistaken for one
  // made by the selection.
  const int changes = site_->changes;
  // Sent, so it returns only after the dialog has been opened, answered by the hook and closed;
  // the checks below can follow directly.
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(971, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page_, 971)));
  EXPECT_TRUE(boxTexts.empty());
  EXPECT_GT(site_->changes, changes);
  HWND list = GetDlgItem(page_, 970);
  ASSERT_GE(ListView_GetItemCount(list), 1);
  for (int row = 0; row < ListView_GetItemCount(list); ++row)
    EXPECT_EQ(cell(row, 1), L"Entire Service/Structure");
  // A service chosen whole is not written as a single component, so the count is 0 although the
  // list has rows.
  EXPECT_NE(saved().find(utf16Bytes(u"COMPONENT:0")), std::string::npos);
}

// With the .NET engine the page builds the assembly under the name typed and the dialog lists the
// engine's proxy classes and structures, each chosen whole.
TEST_F(WebServicePage, SelectionDialogChoosesDotNetProxiesAndStructures) {
  // The engine is switched first: this click clears the selection and enables field 967, which is
  // filled below.
  SendDlgItemMessageW(page_, 973, BM_CLICK, 0, 0);
  const std::u16string location = std::u16string(u"file://") + ZV_TEST_SOURCE_DIR_U16 + u"/fixtures/calc.wsdl";
  SetDlgItemTextW(page_, 934, reinterpret_cast<const wchar_t*>(location.c_str()));
  SetDlgItemTextW(page_, 967, L"CalcProxy");
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(971, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page_, 971)));
  for (const std::wstring& box : boxTexts)
    ADD_FAILURE() << std::string(box.begin(), box.end());
  // The page adds the extension to the name typed.
  EXPECT_EQ(text(967), L"CalcProxy.dll");
  HWND list = GetDlgItem(page_, 970);
  ASSERT_EQ(ListView_GetItemCount(list), 2);
  EXPECT_EQ(cell(0, 0), L"Calc");
  EXPECT_EQ(cell(1, 0), L"tns__Point");
  EXPECT_EQ(cell(1, 1), L"Entire Service/Structure");
  // Two names chosen, so the count is 2 and both follow it, separated by tabs.
  EXPECT_NE(saved().find(utf16Bytes(u"PACKAGE:2\tCalc\ttns__Point\r\n")), std::string::npos);
}

}  // namespace

namespace {

// What the selection tree's context menu did: menus offered on the root as filled, then on a
// service checked and unchecked again, and the state images of its ports after "Check All".
struct ContextMenuRun {
  // -1 means that the action never ran, which a plain 0 could not be told from "no menu offered".
  std::int32_t OfferedOnRoot = -1;
  std::int32_t OfferedOnService = -1;
  std::uint32_t First = 0;
  std::int32_t Items = 0;
  std::vector<UINT> PortStates;
} menuRun;

// The notification header carries no position, so the cursor is moved to the middle of the item's
// text before the dialog is told of the click.
void rightClick(HWND box, HWND tree, HTREEITEM item) {
  RECT area{};
  TreeView_GetItemRect(tree, item, &area, TRUE);
  POINT at{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  ClientToScreen(tree, &at);
  SetCursorPos(at.x, at.y);
  NMHDR header{tree, 943, static_cast<UINT>(NM_RCLICK)};
  SendMessageW(box, WM_NOTIFY, 943, reinterpret_cast<LPARAM>(&header));
}

void useContextMenu(HWND box, HWND tree) {
  const std::int32_t before = ZVStubPopupMenus(nullptr, nullptr);
  HTREEITEM root = TreeView_GetRoot(tree);
  rightClick(box, tree, root);
  menuRun.OfferedOnRoot = ZVStubPopupMenus(nullptr, nullptr) - before;
  // The services lie two levels below the root: this takes the first child of the root's first
  // child.
  HTREEITEM service = TreeView_GetChild(tree, TreeView_GetChild(tree, root));
  TreeView_SelectItem(tree, service);
  // Sent rather than posted, since both key presses must have taken effect before the menu is
  // asked for. The first checks the service, the second clears it again.
  SendMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
  rightClick(box, tree, service);
  // The counter is cumulative, so the start value and the menus offered on the root are both taken
  // off.
  menuRun.OfferedOnService = ZVStubPopupMenus(&menuRun.First, &menuRun.Items) - before - menuRun.OfferedOnRoot;
  SendMessageW(box, WM_COMMAND, MAKEWPARAM(3001, 0), 0);
  // The index of the state image is kept from bit 12 upward of an item's state, so the masked
  // value is shifted down before it is stored.
  for (HTREEITEM port = TreeView_GetChild(tree, service); port; port = TreeView_GetNextSibling(tree, port))
    menuRun.PortStates.push_back(TreeView_GetItemState(tree, port, TVIS_STATEIMAGEMASK) >> 12);
}

TEST_F(WebServicePage, SelectionTreeContextMenu) {
  const std::u16string location = std::u16string(u"file://") + ZV_TEST_SOURCE_DIR_U16 + u"/fixtures/calc.wsdl";
  SetDlgItemTextW(page_, 934, reinterpret_cast<const wchar_t*>(location.c_str()));
  // The record is global; this puts the -1 markers back and empties the port states of an earlier
  // run.
  menuRun = {};
  selectionAction = useContextMenu;
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(971, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page_, 971)));
  EXPECT_TRUE(boxTexts.empty());
  EXPECT_EQ(menuRun.OfferedOnRoot, 0);
  EXPECT_EQ(menuRun.OfferedOnService, 1);
  EXPECT_EQ(menuRun.First, 3001u);
  EXPECT_EQ(menuRun.Items, 4);
  ASSERT_FALSE(menuRun.PortStates.empty());
  for (UINT state : menuRun.PortStates)
    EXPECT_EQ(state, 3u);  // grey-checked, and not chosen: the service itself stays unchecked
  // The dialog still ends with OK, but checked ports under an unchecked service add no row.
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(page_, 970)), 0);
}

}  // namespace

namespace {

std::wstring className(HWND window) {
  wchar_t name[32]{};
  GetClassNameW(window, name, 32);
  return name;
}

// The theme answer is forced both ways: a Wine prefix has a visual theme active by default.
template <std::int32_t Themes>
class WebServicePageWithThemes : public WebServicePage {
protected:
  // The answer must be in place before the base SetUp creates the pages, because the kind of
  // control under id 975 depends on it.
  void SetUp() override {
    ZVStubSetThemes(Themes);
    WebServicePage::SetUp();
  }
  void TearDown() override {
    ZVStubSetThemes(-1);
    WebServicePage::TearDown();
  }
};
using UnthemedWebServicePage = WebServicePageWithThemes<0>;
using ThemedWebServicePage = WebServicePageWithThemes<1>;

TEST_F(UnthemedWebServicePage, FirewallNoteIsPlainTextWithoutThemes) {
  EXPECT_EQ(className(GetDlgItem(page_, 975)), L"Static");
}

// Only the System Options link, clicked or entered, runs the IDE's options command.
TEST_F(ThemedWebServicePage, FirewallLinkOpensSystemOptions) {
  HWND link = GetDlgItem(page_, 975);
  ASSERT_NE(link, nullptr);
  // Window class names ignore case in Windows, so the comparison does too.
  EXPECT_EQ(_wcsicmp(className(link).c_str(), WC_LINK), 0);
  EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(page_, 970), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  struct Case {
    UINT Code;
    const wchar_t* Id;
    int Runs;
  } const cases[] = {{static_cast<UINT>(NM_CLICK), L"idSystemOptionsFirewall", 1},
                     {static_cast<UINT>(NM_RETURN), L"idSystemOptionsFirewall", 1},
                     {static_cast<UINT>(NM_CLICK), L"", 0},
                     {static_cast<UINT>(NM_CLICK), L"idOther", 0}};
  for (const Case& c : cases) {
    NMLINK click{};
    click.hdr = {link, 975, c.Code};
    // Copies one character less than the field holds; the zeroed structure supplies the
    // terminator.
    wcsncpy(click.item.szID, c.Id, MAX_LINKID_TEXT - 1);
    const std::int32_t before = ZVStubCommands(nullptr, 0);
    SendMessageW(page_, WM_NOTIFY, 975, reinterpret_cast<LPARAM>(&click));
    char16_t last[64]{};
    EXPECT_EQ(ZVStubCommands(last, 64), before + c.Runs) << c.Id;
    if (c.Runs) {
      // Read only if a command ran; otherwise the stub's last command would be one from an earlier
      // row.
      EXPECT_EQ(std::u16string(last), u"SystemOptions:?page=7");
    }
  }
}

}  // namespace
