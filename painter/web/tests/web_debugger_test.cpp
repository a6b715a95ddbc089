// The web debugger as the IDE drives it: the stand-in IDE frame opens it through Web_Create with
// kind 1054 next to a document painter, and the IDE's debugging engine reaches it through
// IDebugFrame, called by name through IDispatch against the IDE's type library.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "IDebugFrame.h"
#include "IdeEditorObjects.h"
#include "IdePainterFrame.h"
#include "PainterFixtures.h"
#include "host/ZVDebugObjects.h"
#include "host/hostvmbars.h"
#include "hostshared/hostsharedControl.h"
#include "hostvm/hostvmControl.h"
#include "zv/wtext.h"

namespace {

using namespace painterfixtures;
using zvide::IdePainterFrame;

constexpr std::uint32_t kHtml = 1049;
constexpr std::uint32_t kDebugger = 1054;
constexpr wchar_t kLayoutKey[] = L"Software\\Quentor\\Zolvar\\17.0\\Profile\\Layout\\Default";
// Compared in full with the stored text after the debugger's window is destroyed without a close
// request.
constexpr char16_t kDefaultLayout[] = u"ZVTR{0 WDS{0 }65 ZVTV{0 WDCS{0 }50 WDW{0 }50 }35 }";

std::wstring storedLayout() {
  wchar_t text[2048] = {};
  // Counted in bytes, not characters, and one element short of the array, whose last character
  // therefore stays zero.
  DWORD bytes = sizeof text - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, kLayoutKey, L"WebDebug", RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
    return L"";
  return text;
}

// Null removes the value, so the next debugger finds no stored layout. The result is ignored
// because the value may not exist yet.
void storeLayout(const wchar_t* layout) {
  if (!layout) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kLayoutKey, L"WebDebug");
    return;
  }
  // The size is in bytes and includes the terminating zero, as REG_SZ data requires.
  RegSetKeyValueW(HKEY_CURRENT_USER, kLayoutKey, L"WebDebug", REG_SZ, layout,
                  static_cast<DWORD>((wcslen(layout) + 1) * sizeof(wchar_t)));
}

// The children of the debugger's painter window: the views' editor windows, or their captions
// (static controls).
std::vector<HWND> children(HWND debuggerFrame, bool captions) {
  std::vector<HWND> found;
  HWND painter = IdePainterFrame::PainterOf(debuggerFrame);
  // Walks the direct children in Z order, so the result follows that order and leaves out windows
  // nested inside a view.
  for (HWND child = GetWindow(painter, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    // One comparison serves both uses: a child is kept when being a static control matches what
    // was asked for. Every other class counts as a view.
    if ((lstrcmpiW(name, L"Static") == 0) == captions)
      found.push_back(child);
  }
  return found;
}

std::vector<HWND> views(HWND debuggerFrame) { return children(debuggerFrame, false); }

std::wstring textOf(HWND window) {
  // GetWindowTextW counts the terminating zero in the buffer size, hence the extra character. The
  // text is then cut to the length really copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

class WebDebugger : public PainterFrameTest {
protected:
  WebDebugger() : PainterFrameTest(L"web_debugger_test") {}
  void SetUp() override {
    PainterFrameTest::SetUp();
    // The layout lives in the user's registry and outlasts a test, so one stored by an earlier
    // debugger would change the view counts expected here.
    storeLayout(nullptr);
  }
  // Finds the open debugger through its service and asks it for IDebugFrame. The caller owns the
  // returned reference and must release it; null means that no debugger was found or that it lacks
  // the interface.
  IDebugFrame* debugFrame() {
    IUnknown* debugger = nullptr;
    if (ZVStubFindPainterService(&zvguid::SID_Debugger, reinterpret_cast<void**>(&debugger)) < 0 || !debugger)
      return nullptr;
    IDebugFrame* frame = nullptr;
    if (FAILED(debugger->QueryInterface(reinterpret_cast<const IID&>(zvguid::IID_IDebugFrame), reinterpret_cast<void**>(&frame))))
      frame = nullptr;
    // The queried interface holds its own reference, so the one from the service lookup can go
    // whether or not the query succeeded.
    debugger->Release();
    return frame;
  }
};

TEST_F(WebDebugger, OpensWithTheDefaultLayoutAndDisablesTheOtherDocumentsUntilItCloses) {
  const std::wstring page = dir_ + L"other.html";
  writeText(page, "o");
  HWND other = open(kHtml, page);
  HWND alreadyOff = open(kHtml, L"");
  ASSERT_NE(other, nullptr);
  ASSERT_NE(alreadyOff, nullptr);
  // Must happen before the debugger opens: closing it may enable again just those windows that it
  // disabled itself, which the check after WM_CLOSE relies on.
  EnableWindow(alreadyOff, FALSE);  // disabled by someone else: it stays so

  HWND debugger = open(kDebugger, L"");
  ASSERT_NE(debugger, nullptr);
  EXPECT_EQ(title(debugger), L"Web Debugger (Web page)");
  EXPECT_EQ(views(debugger).size(), 3u);  // source, call stack, watch
  EXPECT_FALSE(IsWindowEnabled(other));
  EXPECT_TRUE(IsWindowEnabled(debugger));
  using Note = IdePainterFrame::Note;
  // Opening leaves exactly these two notes. Closing adds two more, the first of them WM_USER + 44
  // with 0 instead of 1.
  EXPECT_EQ(frame_.DebuggerNotes(), (std::vector<Note>{{WM_USER + 44, 1}, {WM_USER + 52, 1}}));

  // A second source view from the View menu; the call-stack entry is grayed, Source is not.
  SendMessageW(debugger, WM_COMMAND, 6011, 0);
  EXPECT_EQ(views(debugger).size(), 4u);
  HMENU bar = GetMenu(frame_.Main());
  HMENU view = GetSubMenu(bar, 1);
  ASSERT_NE(view, nullptr);
  // No menu is really opened, so the message that brings its entries up to date is sent by hand,
  // with the menu's position, 1, in lParam.
  SendMessageW(debugger, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
  EXPECT_TRUE(GetMenuState(view, 6010, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(view, 6011, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(view, 6012, MF_BYCOMMAND) & MF_GRAYED);
  // Save and Save As on the command bars follow their menu entries.
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  SendMessageW(debugger, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  for (std::uint16_t id : {1452, 1454}) {
    const bool grayed = (GetMenuState(file, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    // The bar's state must agree with the menu entry whichever way it stands: 2 when grayed, 0
    // when not.
    EXPECT_EQ(ZVStubCommandState(frame_.Record().BarOwner, id), grayed ? 2 : 0) << id;
  }

  SendMessageW(debugger, WM_CLOSE, 0, 0);
  frame_.PumpPending();
  EXPECT_FALSE(IsWindow(debugger));
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_FALSE(IsWindowEnabled(alreadyOff));
  const std::wstring layout = storedLayout();
  // Searching backwards from position 0 can match at the very start alone, so this tests for a
  // prefix.
  EXPECT_EQ(layout.rfind(L"ZVTR{0 ", 0), 0u) << layout;
  EXPECT_NE(layout.find(L"WDCS{0 }"), std::wstring::npos) << layout;
  EXPECT_EQ(frame_.DebuggerNotes().size(), 4u);
  EXPECT_EQ(frame_.DebuggerNotes()[2], (Note{WM_USER + 44, 0}));
}

// Each view sits under a caption with its title, and "Layouts" (121) puts the views back as the
// default layout has them.
TEST_F(WebDebugger, ViewsHaveCaptionsAndLayoutsPutsThemBack) {
  HWND debugger = open(kDebugger, L"");
  ASSERT_NE(debugger, nullptr);
  // Returns the caption texts in Z order after checking that each caption touches a view: its
  // bottom is the view's top, and the left and right edges agree. Both rectangles are in screen
  // coordinates, so they compare directly.
  auto captionsAboveViews = [&] {
    std::vector<HWND> shown = views(debugger), captions = children(debugger, true);
    EXPECT_EQ(captions.size(), shown.size());
    std::vector<std::wstring> texts;
    for (HWND caption : captions) {
      RECT box{};
      GetWindowRect(caption, &box);
      bool above = false;
      for (HWND view : shown) {
        RECT area{};
        GetWindowRect(view, &area);
        above = above || (area.top == box.bottom && area.left == box.left && area.right == box.right);
      }
      EXPECT_TRUE(above) << textOf(caption);
      texts.push_back(textOf(caption));
    }
    return texts;
  };
  std::vector<std::wstring> captions = captionsAboveViews();
  ASSERT_EQ(captions.size(), 3u);
  for (const std::wstring& caption : captions)
    EXPECT_FALSE(caption.empty());

  SendMessageW(debugger, WM_COMMAND, 6011, 0);  // a second source view
  EXPECT_EQ(views(debugger).size(), 4u);
  EXPECT_EQ(captionsAboveViews().size(), 4u);
  // Sent to the main frame instead of the debugger, so the command has to find its way to the
  // active painter.
  SendMessageW(frame_.Main(), WM_COMMAND, 121, 0);  // View > Layouts, through the frame
  frame_.PumpPending();
  EXPECT_EQ(views(debugger).size(), 3u);
  // Equal lists mean the same titles in the same order as at opening, not just three views again.
  EXPECT_EQ(captionsAboveViews(), captions);
  SendMessageW(debugger, WM_CLOSE, 0, 0);
  frame_.PumpPending();
}

TEST_F(WebDebugger, ShowSourceThroughIDispatchLoadsTheDocumentIntoASourceView) {
  const std::wstring page = dir_ + L"shown.html";
  writeText(page, "<b>debugged</b>");
  HWND debugger = open(kDebugger, L"");
  ASSERT_NE(debugger, nullptr);
  IDebugFrame* frame = debugFrame();
  ASSERT_NE(frame, nullptr);

  UINT count = 0;
  EXPECT_EQ(frame->GetTypeInfoCount(&count), S_OK);
  ASSERT_EQ(count, 1u);  // the type library is registered
  // GetIDsOfNames takes pointers to writable text, so the name is a local array and not a literal.
  OLECHAR name[] = L"ShowSource";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(frame->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  // The interface argument is reserved and must be IID_NULL. The refused call gets the same id,
  // which Invoke still needs below, so it must leave the value alone.
  EXPECT_EQ(frame->GetIDsOfNames(IID_IDispatch, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNINTERFACE);

  auto* document = new zvide::IdeEditorDocument(zv::u16string(page));
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_UNKNOWN;
  // The cast to the interface comes first, so that the pointer handed over is that of the
  // interface part of the object. The argument only borrows the test's reference: it is not
  // cleared, and document->Release() gives the reference up after the call.
  argument.punkVal = reinterpret_cast<IUnknown*>(static_cast<IZV_EditorDocument*>(document));
  DISPPARAMS parameters{&argument, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(frame->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_UNKNOWN);
  EXPECT_NE(result.punkVal, nullptr);
  // Releases the object that Invoke returned in the result.
  VariantClear(&result);
  document->Release();

  bool shown = false;
  // Any view may hold the text, so the test does not depend on which source view was chosen or on
  // the order of the views.
  for (HWND view : views(debugger))
    shown = shown || textOf(view) == L"<b>debugged</b>";
  EXPECT_TRUE(shown);
  frame->Release();
  SendMessageW(debugger, WM_CLOSE, 0, 0);
}

TEST_F(WebDebugger, ARefusedLayoutGivesTheDefaultAndAnEndWithoutCloseStillSettlesEverything) {
  // Stored after SetUp has removed the value and before the debugger opens, so this is the text it
  // reads.
  storeLayout(L"not a layout");
  const std::wstring page = dir_ + L"kept.html";
  writeText(page, "k");
  HWND other = open(kHtml, page);
  HWND debugger = open(kDebugger, L"");
  ASSERT_NE(debugger, nullptr);
  EXPECT_EQ(views(debugger).size(), 3u);
  EXPECT_FALSE(IsWindowEnabled(other));

  // The frame window goes without asking the debugger first.
  SendMessageW(frame_.MdiClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(debugger), 0);
  frame_.PumpPending();
  EXPECT_TRUE(IsWindowEnabled(other));
  // The refused text has been replaced, which shows that the layout is stored on this way out too.
  EXPECT_EQ(storedLayout(), zv::wstring(kDefaultLayout));
}

TEST_F(WebDebugger, TheDebuggerAnswersItsKindAndIsFoundByIt) {
  HWND debugger = open(kDebugger, L"");
  ASSERT_NE(debugger, nullptr);
  std::vector<unsigned char> record(1052, 0);
  HWND painter = IdePainterFrame::PainterOf(debugger);
  EXPECT_EQ(SendMessageW(painter, WM_USER + 55, 0, reinterpret_cast<LPARAM>(record.data())), 1);
  // The kind sits in bytes 1046 and 1047, low byte first. The debugger answers 1205 here, not the
  // 1054 it was opened with.
  EXPECT_EQ(record[1046] | (record[1047] << 8), 1205);
  // The record still carries the kind the debugger just gave, so it recognises itself and answers
  // its frame window.
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(painter, WM_USER + 56, 0, reinterpret_cast<LPARAM>(record.data()))), debugger);
  // 0x0419 is 1049, the kind of an HTML document, for which the debugger must answer 0.
  record[1046] = 0x19;  // 1049
  record[1047] = 0x04;
  EXPECT_EQ(SendMessageW(painter, WM_USER + 56, 0, reinterpret_cast<LPARAM>(record.data())), 0);
  SendMessageW(debugger, WM_CLOSE, 0, 0);
}

}  // namespace
