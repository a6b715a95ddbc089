// The view: styled runs painted in their colours, printing into a device context, margins,
// tab scale and the caret.
#include "WeditFixture.h"

using namespace wedit;

namespace {

using View = WeditTest;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Counts the pixels of a colour in a client rectangle of the window, as painted.
int CountPixels(HWND window, RECT box, COLORREF colour) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, box.right - box.left, box.bottom - box.top);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, box.right - box.left, box.bottom - box.top, screen, box.left, box.top, SRCCOPY);
  int count = 0;
  for (int y = 0; y < box.bottom - box.top; ++y)
    for (int x = 0; x < box.right - box.left; ++x)
      count += GetPixel(memory, x, y) == colour;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return count;
}

TEST_F(View, StyledRunsArePaintedInTheirColours) {
  SetText(L"WWWW WWWW");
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
  RECT below{0, 100, 400, 200};
  EXPECT_EQ(CountPixels(edit, below, kBlue), 0);
  EXPECT_GT(CountPixels(edit, below, kYellow), 0);
  ColorSetting got{};
  SendRecord(WEM_GETSTYLETEXTCOLOR, 0, got);
  EXPECT_EQ(got.useDefault, 0);
  EXPECT_EQ(got.color, kRed);
  SendRecord(WEM_GETSTYLETEXTCOLOR, 5, got);  // beyond the style count: the window's colour
  EXPECT_EQ(got.useDefault, 1);
}

TEST_F(View, SelectionIsShownInverted) {
  SetText(L"WWWWWWWW");
  ColorSetting white{0, RGB(255, 255, 255)}, black{0, RGB(0, 0, 0)};
  SendRecord(WEM_SETBKCOLOR, 0, white);
  SendRecord(WEM_SETTEXTCOLOR, 0, black);
  RECT line{0, 2, 300, 8};
  int whiteBefore = CountPixels(edit, line, RGB(255, 255, 255));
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
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TEXTMETRICW metrics{};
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
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
}

TEST_F(View, MarginRoundsUpToTheCharacterWidthAndIsPaintedByTheHost) {
  TEXTMETRICW metrics{};
  HDC dc = GetDC(edit);
  SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
  GetTextMetricsW(dc, &metrics);
  ReleaseDC(edit, dc);
  int width = metrics.tmMaxCharWidth;
  Send(WEM_SETMARGINWIDTH, width * 2 + 1);
  EXPECT_EQ(Send(WEM_GETMARGINWIDTH), width * 3);
  SetText(L"a\r\nb");
  host->ClearEvents();
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GE(host->Count(WEN_PAINTMARGIN), 2u);
}

TEST_F(View, TabScaleAndCaretStyle) {
  Send(WEM_SETTABSCALE, static_cast<WPARAM>(-100));
  EXPECT_EQ(Send(WEM_GETTABSCALE), -100);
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
