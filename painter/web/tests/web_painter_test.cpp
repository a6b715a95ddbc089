// The document painter as the IDE drives it: the stand-in IDE frame loads htmlstudio.dll, opens
// painters through Web_Create on real files, and talks to them with the frame's messages. Message
// boxes are answered by a hook on this thread, as a user would click them.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "IdePainterFrame.h"
#include "host/IStatusPanes.h"
#include "PainterFixtures.h"
#include "CommandBarControl.h"
#include "host/ZVDebugObjects.h"
#include "host/hostvmbars.h"
#include "WebRecord.h"
#include "hostshared/hostsharedControl.h"
#include "hostsys/hostsysControl.h"
#include "hostvm/hostvmControl.h"
#include "zv/wtext.h"

namespace {

using namespace painterfixtures;
using zvide::IdePainterFrame;

constexpr std::uint32_t kHtml = 1049;
constexpr std::uint32_t kNewCss = 1051;
constexpr UINT kDocumentInfo = WM_USER + 55;
constexpr UINT kActivateIfDocument = WM_USER + 56;
constexpr UINT kCopyCommandList = WM_USER + 30;
constexpr UINT kAskToClose = WM_USER + 71;

// Types into the view as a user would: the edit window takes the text at its caret.
void type(HWND edit, const wchar_t* text) { SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }

class WebPainter : public PainterFrameTest {
protected:
  WebPainter() : PainterFrameTest(L"web_painter_test") {}
};

TEST_F(WebPainter, OpensAFileMarksEditsAndSavesWithCtrlS) {
  const std::wstring page = dir_ + L"page.html";
  writeText(page, "<p>hello</p>");
  HWND window = open(kHtml, page);
  ASSERT_NE(window, nullptr);
  HWND painter = IdePainterFrame::PainterOf(window);
  EXPECT_EQ(GetParent(painter), window);  // Web_Create answers the painter's frame window
  EXPECT_EQ(title(window), page + L" (Web page) - Source");

  // The painter's menu is the frame's while it is active: Save is there, the print group is not.
  HMENU bar = GetMenu(frame_.Main());
  ASSERT_NE(bar, nullptr);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_NE(GetMenuState(file, 1452, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(file, 6001, MF_BYCOMMAND), static_cast<UINT>(-1));

  HWND edit = frame_.Factory().LastEditWindow();
  SendMessageW(edit, EM_SETSEL, 0, -1);
  type(edit, L"<p>changed</p>");
  frame_.PumpPending();  // the idle request refreshes the title
  EXPECT_EQ(title(window), page + L" * (Web page) - Source");

  // Ctrl+S through the painter's accelerator table.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(edit, WM_KEYDOWN, 'S', 1);
  frame_.PumpPending();
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(readText(page), "<p>changed</p>");
  EXPECT_EQ(title(window), page + L" (Web page) - Source");
  EXPECT_EQ(frame_.SavedNotifications(), 1);
  char16_t notified[260] = {};
  ZVStubViewNotifications(notified, 260);
  EXPECT_EQ(std::wstring(zv::wide(notified)), page);
}

TEST_F(WebPainter, SaveAsWithoutAnExtensionAddsTheEditorsOne) {
  HWND window = open(kHtml, L"");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(title(window), L"(Untitled) (Web page) - Source");
  type(frame_.Factory().LastEditWindow(), L"<h1>new</h1>");

  const std::wstring chosen = dir_ + L"fresh";
  ZVStubAnswerSaveDialog(zv::u16(chosen.c_str()));
  SendMessageW(window, WM_COMMAND, 1454, 0);
  EXPECT_EQ(readText(chosen + L".html"), "<h1>new</h1>");
  EXPECT_EQ(title(window), chosen + L".html (Web page) - Source");

  std::vector<unsigned char> record = zvide::MakeWebRecord(u"", 0);
  record[0] = 'x';
  EXPECT_EQ(SendMessageW(IdePainterFrame::PainterOf(window), kDocumentInfo, 0, reinterpret_cast<LPARAM>(record.data())), 1);
  EXPECT_EQ(record[0], 0);  // the first text is cleared
  EXPECT_EQ(record[1046] | (record[1047] << 8), 1200);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(record.data() + 520)), chosen + L".html");

  // Once more under the same name without extension: the file exists, the painter asks, No keeps it.
  type(frame_.Factory().LastEditWindow(), L"<p>more</p>");
  {
    BoxAnswers answers(IDNO);
    ZVStubAnswerSaveDialog(zv::u16(chosen.c_str()));
    SendMessageW(window, WM_COMMAND, 1454, 0);
    EXPECT_EQ(answers.shown, 1);
    EXPECT_EQ(answers.lastText, L"File '" + chosen + L".html' already exists. Overwrite it?");
  }
  EXPECT_EQ(readText(chosen + L".html"), "<h1>new</h1>");
}

TEST_F(WebPainter, CloseWithCancelKeepsThePainterAndNoLetsItGo) {
  const std::wstring page = dir_ + L"close.html";
  writeText(page, "x");
  HWND window = open(kHtml, page);
  ASSERT_NE(window, nullptr);
  type(frame_.Factory().LastEditWindow(), L"y");
  {
    BoxAnswers answers(IDCANCEL);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(answers.shown, 1);
    EXPECT_EQ(answers.lastText, L"Save changes to " + page + L"?");
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(SendMessageW(IdePainterFrame::PainterOf(window), kAskToClose, 0, 0), 0);
  }
  {
    BoxAnswers answers(IDNO);
    SendMessageW(window, WM_CLOSE, 0, 0);
    frame_.PumpPending();
    EXPECT_FALSE(IsWindow(window));
  }
  EXPECT_EQ(readText(page), "x");
  EXPECT_EQ(frame_.Idle().Requests(), 0u);  // the painter took its idle request away
}

TEST_F(WebPainter, KindsListsAndTheSameDocumentInAnotherCase) {
  HWND css = open(kNewCss, L"");
  ASSERT_NE(css, nullptr);
  std::vector<unsigned char> record = zvide::MakeWebRecord(u"", 0);
  HWND painter = IdePainterFrame::PainterOf(css);
  SendMessageW(painter, kDocumentInfo, 0, reinterpret_cast<LPARAM>(record.data()));
  EXPECT_EQ(record[1046] | (record[1047] << 8), 1051);  // the creation kind until it has a name

  std::uint16_t ids[50] = {};
  EXPECT_EQ(SendMessageW(painter, kCopyCommandList, 0, reinterpret_cast<LPARAM>(ids)), 3);
  EXPECT_EQ(ids[0], 1452);
  EXPECT_EQ(ids[1], 0xFFFF);
  EXPECT_EQ(ids[2], 2290);
  EXPECT_EQ(SendMessageW(painter, kCopyCommandList, 3, reinterpret_cast<LPARAM>(ids)), 0);

  const std::wstring page = dir_ + L"Same.html";
  writeText(page, "s");
  HWND window = open(kHtml, page);
  ASSERT_NE(window, nullptr);
  std::wstring upper = page;
  CharUpperW(upper.data());
  std::vector<unsigned char> asked = zvide::MakeWebRecord(zv::u16string(upper), kHtml);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(IdePainterFrame::PainterOf(window), kActivateIfDocument, 0,
                                                reinterpret_cast<LPARAM>(asked.data()))),
            window);
  asked = zvide::MakeWebRecord(zv::u16string(upper), kNewCss);
  EXPECT_EQ(SendMessageW(IdePainterFrame::PainterOf(window), kActivateIfDocument, 0, reinterpret_cast<LPARAM>(asked.data())), 0);
}

std::wstring windowText(HWND window) {
  wchar_t text[200] = {};
  GetWindowTextW(window, text, 200);
  return text;
}

// The HTML view brings a "Case" menu (Upper case with Ctrl+U, a separator, Lower case) and a
// toolbar with Upper case and a "Case" combo box offering Upper and Lower.
TEST_F(WebPainter, TheViewsMenusToolbarAndComboBoxRunItsCommands) {
  void* owner = frame_.Record().BarOwner;
  writeText(dir_ + L"case.html", "<p>Hello</p>");
  HWND painter = IdePainterFrame::PainterOf(open(kHtml, dir_ + L"case.html"));
  ASSERT_NE(painter, nullptr);
  HWND edit = frame_.Factory().LastEditWindow();

  // Merged after the File menu, entries numbered from 33000 on.
  HMENU bar = GetMenu(frame_.Main());
  HMENU cases = GetSubMenu(bar, 1);
  ASSERT_NE(cases, nullptr);
  wchar_t name[64] = {};
  GetMenuStringW(bar, 1, name, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(name), L"&Case");
  EXPECT_EQ(GetMenuItemID(cases, 0), 33000u);
  EXPECT_TRUE(GetMenuState(cases, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(cases, 2), 33001u);

  // The toolbar list: Save, the view's two commands (even identifiers), Close.
  std::uint16_t ids[400] = {};
  ASSERT_EQ(SendMessageW(painter, kCopyCommandList, 16, reinterpret_cast<LPARAM>(ids)), 4);
  EXPECT_EQ((std::vector<std::uint16_t>(ids, ids + 4)), (std::vector<std::uint16_t>{1452, 33002, 33004, 2290}));

  const struct {
    WPARAM which;
    const wchar_t* text;
  } texts[] = {{MAKEWPARAM(33002, 1), L"Upper case"},
               {MAKEWPARAM(33002, 0), L"Changes the case of the text: &Upper case"},
               {MAKEWPARAM(33004, 1), L"Case"},
               {MAKEWPARAM(40000, 1), L""}};
  for (const auto& t : texts) {
    wchar_t text[260] = {L'x'};
    SendMessageW(painter, WM_USER + 69, t.which, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), t.text);
  }

  unsigned char record[kBarControlRecordBytes] = {};
  EXPECT_EQ(SendMessageW(painter, WM_USER + 70, 33004, reinterpret_cast<LPARAM>(record)), 1);
  const BarControl combo = ReadBarControl(record);
  EXPECT_EQ(combo.Kind, kBarControlCombo);
  EXPECT_EQ(combo.Command, 33004);
  EXPECT_EQ(combo.Width, 90u);
  EXPECT_EQ(combo.Height, 150u);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(combo.ClassText))), L"combobox");
  EXPECT_EQ(SendMessageW(painter, WM_USER + 70, 33002, reinterpret_cast<LPARAM>(record)), 0);
  EXPECT_EQ(SendMessageW(painter, WM_USER + 70, 40000, reinterpret_cast<LPARAM>(record)), 0);
  HBITMAP image = reinterpret_cast<HBITMAP>(1);
  SendMessageW(painter, WM_USER + 73, 33002, reinterpret_cast<LPARAM>(&image));
  EXPECT_EQ(image, nullptr);  // the view's commands have no pictures

  // A command without a picture gets no button; the combo box is made and filled.
  SendMessageW(painter, WM_USER + 68, 33002, 0);
  EXPECT_EQ(ZVStubBarButton(owner, 33002, nullptr, 0), 0);
  SendMessageW(painter, WM_USER + 68, 33004, 0);
  HWND box = static_cast<HWND>(ZVVMFirstItem(owner, painter, 33004));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), 2);

  // The menu entry runs the view's command.
  SendMessageW(painter, WM_COMMAND, 33000, 0);
  EXPECT_EQ(windowText(edit), L"<P>HELLO</P>");
  // Choosing Lower in the combo box runs that child, not the combo box's own command.
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                   reinterpret_cast<LPARAM>(L"Lower"))), 0);
  SendMessageW(painter, WM_COMMAND, MAKEWPARAM(33004, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  EXPECT_EQ(windowText(edit), L"<p>hello</p>");
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);

  // Before a menu opens: the entries and the bar commands are enabled, the combo box shows the
  // case last chosen.
  SendMessageW(painter, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(cases), 1);
  EXPECT_FALSE(GetMenuState(cases, 33000, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(ZVStubCommandState(owner, 33002), 0);
  EXPECT_EQ(ZVStubCommandState(owner, 33004), 0);
  wchar_t shown[32] = {};
  SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(SendMessageW(box, CB_GETCURSEL, 0, 0)), reinterpret_cast<LPARAM>(shown));
  EXPECT_EQ(std::wstring(shown), L"Lower");
}

TEST_F(WebPainter, AFileThatCannotBeOpenedMakesNoWindow) {
  BoxAnswers answers(IDOK);
  const std::wstring missing = dir_ + L"missing.html";
  EXPECT_EQ(open(kHtml, missing), nullptr);
  EXPECT_EQ(answers.shown, 1);
  EXPECT_EQ(answers.lastText, L"Cannot open file '" + missing + L"'");
}

// The status panes of the painter open last, with two panes of widths 100 and 50 set.
IStatusPanes* twoStatusPanes() {
  IUnknown* painter = nullptr;
  if (ZVStubFindPainterService(&zvguid::SID_Painter, reinterpret_cast<void**>(&painter)) < 0 || !painter)
    return nullptr;
  IStatusPanes* panes = nullptr;
  if (FAILED(painter->QueryInterface(reinterpret_cast<const IID&>(zvguid::IID_IStatusPanes), reinterpret_cast<void**>(&panes))))
    panes = nullptr;
  painter->Release();
  LONG widths[] = {100, 50};
  if (panes) {
    EXPECT_EQ(panes->SetPanes(2, widths), S_OK);
  }
  return panes;
}

TEST_F(WebPainter, TheViewsStatusPanesAreLaidOutAgainstTheFramesWidth) {
  HWND window = open(kHtml, L"");
  ASSERT_NE(window, nullptr);
  IStatusPanes* panes = twoStatusPanes();
  ASSERT_NE(panes, nullptr);
  BSTR text = SysAllocString(L"Ln 1");
  EXPECT_EQ(panes->SetPaneText(0, text), S_OK);
  EXPECT_EQ(panes->SetPaneText(2, text), E_INVALIDARG);  // outside the panes: refused, never followed
  EXPECT_EQ(panes->SetPaneWidth(-1, 5), E_INVALIDARG);
  SysFreeString(text);
  SendMessageW(IdePainterFrame::PainterOf(window), WM_USER + 15, 800, 0);
  char16_t layout[256] = {};
  ZVStubStatusLayout(layout, 256);
  EXPECT_EQ(std::wstring(zv::wide(layout)), L"642|644,100,0,Ln 1|746,50,0,");

  // The count through IDispatch, by name, against the IDE's type library.
  OLECHAR name[] = L"GetPaneCount";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(panes->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT count;
  VariantInit(&count);
  ASSERT_EQ(panes->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &count, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(count.vt, VT_I4);
  EXPECT_EQ(count.lVal, 2);
  panes->Release();
}

// The frame draws the panes in its status bar: the painter learns the bar's width from the frame,
// and every layout and text shows in the bar's parts (part 0 is the free first pane).
TEST_F(WebPainter, TheFrameDrawsTheStatusPanesInItsStatusBar) {
  HWND window = open(kHtml, L"");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(frame_.StatusBar(), nullptr);
  IStatusPanes* panes = twoStatusPanes();
  ASSERT_NE(panes, nullptr);
  BSTR line = SysAllocString(L"Ln 12, Col 4");
  EXPECT_EQ(panes->SetPaneText(0, line), S_OK);
  SysFreeString(line);
  RECT bar{};
  GetClientRect(frame_.StatusBar(), &bar);
  const int free = bar.right - 8 - 150;
  EXPECT_EQ(frame_.StatusEdges(), (std::vector<int>{free, free + 2 + 100, free + 2 + 100 + 2 + 50}));
  EXPECT_EQ(frame_.StatusTexts(), (std::vector<std::u16string>{u"", u"Ln 12, Col 4", u""}));
  BSTR mode = SysAllocString(L"INS");
  EXPECT_EQ(panes->SetPaneText(1, mode), S_OK);
  SysFreeString(mode);
  EXPECT_EQ(frame_.StatusTexts(), (std::vector<std::u16string>{u"", u"Ln 12, Col 4", u"INS"}));

  // A narrower frame: the bar is narrower, the painter is told so, the panes move with its edge.
  RECT outer{};
  GetWindowRect(frame_.Main(), &outer);
  MoveWindow(frame_.Main(), outer.left, outer.top, outer.right - outer.left - 200, outer.bottom - outer.top, TRUE);
  frame_.PumpPending();
  GetClientRect(frame_.StatusBar(), &bar);
  EXPECT_EQ(frame_.StatusEdges().front(), bar.right - 8 - 150);
  EXPECT_EQ(frame_.StatusTexts(), (std::vector<std::u16string>{u"", u"Ln 12, Col 4", u"INS"}));
  panes->Release();
}

}  // namespace
