// The view: styled runs painted in their colours, printing into a device context, margins,
// tab scale and the caret.
#include "WeditFixture.h"

using namespace wedit;

namespace {

using View = WeditTest;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Builds a new ClientImage at each call, so counts taken before and after a message can be
// compared.
int CountPixels(HWND window, RECT box, COLORREF colour) { return ClientImage(window).Count(box, colour); }

TEST_F(View, StyledRunsArePaintedInTheirColours) {
  SetText(L"WWWW WWWW");
  // The first field is useDefault; 0 makes the colour beside it count. Three different colours let
  // the text, its style's background and the window's background be counted apart.
  ColorSetting red{0, kRed}, blue{0, kBlue}, yellow{0, kYellow};
  SendRecord(WEM_SETSTYLETEXTCOLOR, 0, red);
  SendRecord(WEM_SETSTYLEBKCOLOR, 0, blue);
  SendRecord(WEM_SETBKCOLOR, 0, yellow);
  RECT firstLine{0, 0, 400, 10};
  CaretPoint caret{};
  SendRecord(WEM_GETCARETPOS, 0, caret);
  int red1 = CountPixels(edit, firstLine, kRed);
  int blue1 = CountPixels(edit, firstLine, kBlue);
  int yellow1 = CountPixels(edit, firstLine, kYellow);
  EXPECT_GT(red1, 0);
  EXPECT_GT(blue1, red1);       // text on its style's background
  EXPECT_GT(yellow1, 0);        // the rest of the line in the window's background
  // This box lies well under the only line of text, so the style's background must not reach it
  // and only the window's may show.
  RECT below{0, 100, 400, 200};
  EXPECT_EQ(CountPixels(edit, below, kBlue), 0);
  EXPECT_GT(CountPixels(edit, below, kYellow), 0);
  ColorSetting got{};
  SendRecord(WEM_GETSTYLETEXTCOLOR, 0, got);
  EXPECT_EQ(got.useDefault, 0);
  EXPECT_EQ(got.color, kRed);
  // The style number goes in wParam. The record is reused, so its useDefault changing from 0 to 1
  // shows that the query wrote it.
  SendRecord(WEM_GETSTYLETEXTCOLOR, 5, got);  // beyond the style count: the window's colour
  EXPECT_EQ(got.useDefault, 1);
}

// The parent's answer to WM_CTLCOLORSTATIC sets the background in the device context.
constexpr COLORREF kParentGreen = RGB(10, 200, 30);
WNDPROC parentProcedure = nullptr;
// Stands in for the parent's window procedure and passes on every message but one. It returns a
// null brush, which paints nothing, so green can reach the window only through the background
// colour set in the device context.
LRESULT CALLBACK GreenStatics(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC) {
    SetBkColor(reinterpret_cast<HDC>(wParam), kParentGreen);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  return CallWindowProcW(parentProcedure, window, message, wParam, lParam);
}

TEST_F(View, DisabledWindowPaintsTheParentsStaticBackground) {
  SetText(L"WWWW");
  ColorSetting yellow{0, kYellow};
  SendRecord(WEM_SETBKCOLOR, 0, yellow);
  HWND parent = GetParent(edit);
  ASSERT_NE(parent, nullptr);
  parentProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GreenStatics)));
  EnableWindow(edit, FALSE);
  RECT below{0, 100, 400, 200};
  // Both counts must be taken while the window is disabled and the parent still answers with
  // green; the next two lines undo both before anything is checked.
  int green = CountPixels(edit, below, kParentGreen), yellowPixels = CountPixels(edit, below, kYellow);
  EnableWindow(edit, TRUE);
  SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parentProcedure));
  EXPECT_GT(green, 0);
  EXPECT_EQ(yellowPixels, 0);
}

TEST_F(View, SelectionIsShownInverted) {
  SetText(L"WWWWWWWW");
  ColorSetting white{0, RGB(255, 255, 255)}, black{0, RGB(0, 0, 0)};
  SendRecord(WEM_SETBKCOLOR, 0, white);
  SendRecord(WEM_SETTEXTCOLOR, 0, black);
  // A strip inside the first line that is wider than the text. White remains to the right of the
  // selection, so the check asks for fewer white pixels, not for none.
  RECT line{0, 2, 300, 8};
  int whiteBefore = CountPixels(edit, line, RGB(255, 255, 255));
  // End column -1 is the end of the line, so all eight characters are selected.
  LineRange all{0, 0, 0, -1};
  SendRecord(WEM_SETSELECTION, 0, all);
  RECT box{};
  EXPECT_EQ(SendRecord(WEM_GETSELECTIONRECT, 0, box), 1);
  EXPECT_LT(CountPixels(edit, line, RGB(255, 255, 255)), whiteBefore);
}

TEST_F(View, PrintLinesIntoAMemoryContext) {
  SetText(L"first\r\nsecond\r\nthird");
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 100);
  SelectObject(memory, bitmap);
  RECT all{0, 0, 200, 100};
  // A white ground to start from, so that the black pixels counted later come from the printed
  // text.
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TEXTMETRICW metrics{};
  // The height of the print area is worked out from the font selected in the memory context, so
  // that it holds exactly two lines.
  GetTextMetricsW(memory, &metrics);
  PrintRequest request{0, 0, 200, metrics.tmHeight * 2, memory, 0, -1, 0, -1};
  EXPECT_EQ(SendRecord(WEM_PRINTLINES, 0, request), 1);  // two lines fit
  int dark = 0;
  for (int y = 0; y < metrics.tmHeight * 2; ++y)
    for (int x = 0; x < 100; ++x)
      dark += GetPixel(memory, x, y) == RGB(0, 0, 0);
  EXPECT_GT(dark, 0);
  PrintRequest missing{0, 0, 200, 100, memory, 9, -1, 0, -1};
  EXPECT_EQ(SendRecord(WEM_PRINTLINES, 0, missing), -1);
  // The context goes first, because a bitmap cannot be deleted while it is selected into one.
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
}

TEST_F(View, MarginRoundsUpToTheCharacterWidthAndIsPaintedByTheHost) {
  TEXTMETRICW metrics{};
  HDC dc = GetDC(edit);
  // The metrics must be those of the window's own font, since the margin is rounded to that font's
  // widest character.
  SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
  GetTextMetricsW(dc, &metrics);
  ReleaseDC(edit, dc);
  int width = metrics.tmMaxCharWidth;
  // One pixel more than two characters is rounded up to three.
  Send(WEM_SETMARGINWIDTH, width * 2 + 1);
  EXPECT_EQ(Send(WEM_GETMARGINWIDTH), width * 3);
  SetText(L"a\r\nb");
  // Forgets the notifications sent so far, so that only the repaint below is counted.
  // RDW_UPDATENOW paints before RedrawWindow returns, which lets the count be read at once; the
  // text has two lines, and at least two notifications are expected.
  host->ClearEvents();
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GE(host->Count(WEN_PAINTMARGIN), 2u);
}

TEST_F(View, TabScaleAndCaretStyle) {
  Send(WEM_SETTABSCALE, static_cast<WPARAM>(-100));
  EXPECT_EQ(Send(WEM_GETTABSCALE), -100);
  // A scale of 0 is ignored and the negative one set before stays.
  Send(WEM_SETTABSCALE, 0);
  EXPECT_EQ(Send(WEM_GETTABSCALE), -100);
  Send(WEM_SETCARETSTYLE, 0, 1);
  EXPECT_EQ(Send(WEM_GETCARETSTYLE), 1);
}

TEST_F(View, ShowLineScrollsTheLineIntoView) {
  std::wstring text;
  for (int i = 0; i < 200; ++i)
    text += L"line\r\n";
  SetText(text.c_str());
  ShowLineRequest show{150, 2, 2};
  SendRecord(WEM_SHOWLINE, 0, show);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 148);
  SendRecord(WEM_SHOWLINE, 0, show);  // already in view: nothing moves
  EXPECT_EQ(Send(WEM_GETFIRSTVISIBLELINE), 148);
  Send(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
}

}  // namespace

namespace {

TEST_F(View, WheelAndScrollMessagesMoveTheTopLine) {
  std::wstring text;
  for (int i = 0; i < 100; ++i)
    text += L"row\r\n";
  SetText(text.c_str());
  UINT lines = 0;
  // The lines scrolled for one notch are a user setting, so the expected top line is read from the
  // system rather than fixed.
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // A negative delta turns the wheel towards the user and moves the text down by one notch.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), static_cast<LRESULT>(lines));
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);  // half a notch: nothing yet
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), static_cast<LRESULT>(lines));
  // The two halves add up, 60 + 60 = 120, which is one whole notch back to the top.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
  Send(WEM_SCROLL, 0, 10);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 10);
  // EM_LINESCROLL is relative to the current top line: 10 - 4 = 6.
  Send(EM_LINESCROLL, 0, -4);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 6);
}

// Keys through WM_KEYDOWN: moving, joining lines, and a held key stepping one line at a time.
TEST_F(View, NavigationAndEditingKeys) {
  SetText(L"first\r\nsecond\r\nthird");
  Caret(1, 3);
  // Each step starts from the caret and text the one before it left, so their order matters. A
  // null text means the step should only move the caret and the text is not compared. VK_UP from
  // column 6 stops at 5 because "first" is shorter, and VK_RIGHT at the end of the last line stays
  // where it is.
  struct Step {
    UINT key;
    LPARAM flags;
    int line, column;
    const wchar_t* text;
  } steps[] = {
      {VK_HOME, 1, 1, 0, nullptr},
      {VK_END, 1, 1, 6, nullptr},
      {VK_UP, 1, 0, 5, nullptr},
      {VK_DOWN, 1, 1, 6, nullptr},  // the sticky column comes back on the longer line
      {VK_DOWN, 1 | (1 << 30), 2, 5, nullptr},  // auto-repeat: still one line per step
      {VK_RIGHT, 1, 2, 5, nullptr},
      {VK_HOME, 1, 2, 0, nullptr},
      {VK_BACK, 1, 1, 6, L"first\r\nsecondthird"},
      {VK_DELETE, 1, 1, 6, L"first\r\nsecondhird"},
      {VK_LEFT, 1, 1, 5, nullptr},
      {VK_RETURN, 1, 2, 0, L"first\r\nsecon\r\ndhird"},
  };
  for (const Step& s : steps) {
    Send(WM_KEYDOWN, s.key, s.flags);
    EXPECT_EQ(Send(WEM_GETCARETLINE), s.line) << s.key;
    EXPECT_EQ(Send(WEM_GETCARETCOL), s.column) << s.key;
    if (s.text) {
      EXPECT_EQ(Text(), s.text) << s.key;
    }
  }
}

}  // namespace

namespace {

// Cancels the first standard dialog that appears (they run modal inside the message).
void CALLBACK CancelDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  // #32770 is the system's window class for dialogs. If none is open yet, the timer keeps running
  // and looks again at its next tick. The cancel is posted, not sent, so this callback returns
  // before the dialog closes.
  if (HWND dialog = FindWindowW(L"#32770", nullptr)) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    KillTimer(nullptr, timer);
  }
}

TEST_F(View, CancelledDialogsChangeNothing) {
  SetText(L"kept");
  struct Case {
    UINT message;
    LRESULT result;
  } cases[] = {{WEM_OPENFILEDLG, 0}, {WEM_CHOOSEFONT, 0}};  // the file dialogs share one request
  for (const Case& c : cases) {
    // The timer has to be set first, because the message does not return until its dialog is
    // closed; the dialog's own message loop runs the callback. Without a window the system chooses
    // the timer's id, which the callback receives and uses to stop it.
    SetTimer(nullptr, 0, 300, CancelDialog);
    EXPECT_EQ(Send(c.message), c.result) << c.message;
    EXPECT_EQ(Text(), L"kept");
  }
  // After a cancelled font dialog the view has a font of its own made from the same LOGFONT
  // (the dialog worked on a copy, which Wine's dialog rewrites even when cancelled).
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(Send(WM_GETFONT)), sizeof(font), &font);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"Courier");
  // A negative height asks for the height of the characters, not of the whole cell.
  EXPECT_EQ(font.lfHeight, -18);
}

}  // namespace
