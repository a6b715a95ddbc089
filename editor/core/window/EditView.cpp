/*
 * Measures, paints and scrolls the text of one window with GDI. Measure takes line height and
 * character widths from the font, Resize derives the visible lines and columns from them, and
 * painting, hit testing and scrolling build on both, so a new font or margin has to pass through
 * that chain again. Vertical positions count text lines from the top line; horizontal scrolling
 * counts steps of charWidth, while places within a line are measured in pixels. The text, caret
 * and selection come in with each call as a source object. While redraw is off, painting and
 * scroll bar updates are skipped.
 */
#include "EditView.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ElementGeometry.h"
#include "SyntaxColorer.h"
#include "TabbedRun.h"
#include "WindowsTextDirection.h"
#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/C_Line.h"
#include "text/Location.h"

namespace zv {

namespace {

const LOGFONTW& DefaultLogFont() {
  static const LOGFONTW font = [] {
    LOGFONTW f{};
    // A negative height asks for the height of the characters rather than of the whole cell.
    f.lfHeight = -18;
    f.lfWeight = FW_NORMAL;
    f.lfQuality = PROOF_QUALITY;
    f.lfPitchAndFamily = FIXED_PITCH;
    lstrcpyW(f.lfFaceName, L"Courier");
    return f;
  }();
  return font;
}

}  // namespace

EditView::EditView() : direction(&WindowsTextDirection::Instance()) {}

EditView::~EditView() {
  if (caret.bitmap) {
    // A thread's message queue has one caret, so it is destroyed only while this window has the
    // focus, and before the bitmap it draws with is deleted.
    if (GetFocus() == hwnd_)
      DestroyCaret();
    DeleteObject(caret.bitmap);
  }
  // The font may still be selected into this device context, and GDI does not delete a selected
  // font, so the context goes first.
  if (measureDc_)
    DeleteDC(measureDc_);
  if (ownFont && font)
    DeleteObject(font);
}

void EditView::Initialise(const ViewSource& source, HWND hwnd) {
  hwnd_ = hwnd;
  measureDc_ = CreateCompatibleDC(nullptr);
  logFont = DefaultLogFont();
  font = CreateFontIndirectW(&logFont);
  ownFont = true;
  caret.width = std::max(GetSystemMetrics(SM_CXBORDER), 1);
  tabScale = 100;
  // Needs the device context and the font made above. Resize below divides by the line height and
  // character width found here.
  Measure(source.text);
  RECT client{};
  GetClientRect(hwnd, &client);
  Resize(client.right, client.bottom);
  RedrawAll(source);
  if (GetFocus() == hwnd)
    CreateCaretNow();
  PlaceCaret(source);
}

// Without a font of its own the view measures with the system's fixed font.
void EditView::Measure(Buffer& text) {
  SelectObject(measureDc_, font ? font : GetStockObject(SYSTEM_FIXED_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(measureDc_, &metrics);
  // A font without height would break every division by the line height.
  lineHeight = std::max<int32_t>(metrics.tmHeight, 1);
  charWidth = std::max<int32_t>(metrics.tmMaxCharWidth, 1);
  avgWidth = std::max<int32_t>(metrics.tmAveCharWidth, 1);
  // The tab unit depends on the character widths, and widths kept with the lines' elements belong
  // to the old font; this call renews the one and discards the other.
  SetTabScale(text, tabScale);
}

void EditView::SetTabScale(Buffer& text, int32_t percent) {
  tabScale = percent;
  tabUnit = TabUnitPixels(percent, avgWidth, charWidth);
  text.ForgetElementWidths();
}

int32_t EditView::TabWidth(const Buffer& text) noexcept { return TabWidthOf(text.Owner()); }

int32_t EditView::TabStop(int32_t tabWidth) const noexcept { return TabStopPixels(tabUnit, tabWidth); }

void EditView::WidthChanged(const ViewSource& source) {
  if (!redraw) {
    // EditBuf::CheckWidth picks this up later and recomputes the width.
    widthPending = true;
    return;
  }
  UpdateHRange(source);
}

void EditView::SetFont(const ViewSource& source, HFONT newFont, bool owned) {
  // A font the view owns is replaced for good, unless the caller hands in the same one again.
  if (ownFont && font && font != newFont)
    DeleteObject(font);
  font = newFont;
  ownFont = owned;
  // With a null font, logFont keeps describing the previous one.
  if (font)
    GetObjectW(font, sizeof(logFont), &logFont);
  Measure(source.text);
  // The client size has not changed, but the number of lines and columns that fit it has.
  Resize(clientWidth, clientHeight);
  if (GetFocus() == hwnd_)
    CreateCaretNow();
  WidthChanged(source);
  PlaceCaret(source);
}

void EditView::Resize(int32_t width, int32_t height) {
  clientWidth = std::max(width, 0);
  clientHeight = std::max(height, 0);
  // Only full lines count: a height of 250 with lines of 18 gives 13, and the partial row below is
  // handled separately by the painting and repainting code.
  visibleLines = clientHeight / lineHeight;
  textWidth = std::max(clientWidth - margin.width, 0);
  visibleColumns = textWidth / charWidth;
}

void EditView::SetMarginWidth(const ViewSource& source, int32_t pixels) {
  pixels = std::max(pixels, 0);
  // Rounded up to whole character widths: 20 pixels with a width of 8 become 24.
  margin.width = (pixels + charWidth - 1) / charWidth * charWidth;
  Resize(clientWidth, clientHeight);
  WidthChanged(source);
  RedrawAll(source);
  PlaceCaret(source);
}

COLORREF EditView::BackColour() const {
  // The system colour is read at each call, so a changed colour scheme shows at the next paint.
  return background.useDefault ? GetSysColor(COLOR_WINDOW) : background.color;
}

COLORREF EditView::TextColour() const { return text.useDefault ? GetSysColor(COLOR_WINDOWTEXT) : text.color; }

int32_t EditView::TopLine(const C_Cursor& top) { return std::max(top.LineNumber(), 0); }

namespace {

// The width of text between tabs in the device context's font.
auto TextWidthIn(HDC dc) {
  return [dc](const char16_t* chars, int32_t count) {
    SIZE size{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(chars), count, &size);
    return static_cast<int32_t>(size.cx);
  };
}

}  // namespace

// The start x matters because the width of a tab depends on where it begins.
int32_t EditView::MeasureRun(const C_Line& line, int32_t start, int32_t count, int32_t x, int32_t tabStop) {
  return RunWidth(line.Text() + start, count, x, tabStop, TextWidthIn(measureDc_));
}

bool EditView::MeasureElements(C_Line& line, int32_t tabWidth) {
  int32_t tabStop = TabStop(tabWidth);
  // False when the line has no elements or they do not fit its length; PaintLine then draws the
  // line as one run.
  return line.Elements() &&
         MeasureElementWidths(*line.Elements(), line.Length(), [&](int32_t start, int32_t count, int32_t x) {
           return MeasureRun(line, start, count, x, tabStop);
         });
}

int32_t EditView::XOfColumn(const C_Line& line, int32_t column, int32_t tabWidth) {
  // Keeps the measured stretch inside the line's text, whatever column the caller passes.
  column = std::clamp(column, 0, line.Length());
  int32_t tabStop = TabStop(tabWidth);
  auto measure = [&](int32_t start, int32_t count, int32_t x) { return MeasureRun(line, start, count, x, tabStop); };
  if (line.Elements())
    if (std::optional<int32_t> x = XOfColumnByElements(*line.Elements(), line.Length(), column, measure))
      return *x;
  // Without usable elements the text is measured from the start of the line up to the column.
  return measure(0, column, 0);
}

// The column whose character's middle lies beyond x, on the line's elements where they are
// measured; otherwise the walk measures each stretch between tabs once and only the stretch under
// x again, with the offsets of all its characters in one call.
int32_t EditView::ColumnOfX(const C_Line& line, int32_t x, int32_t tabWidth) {
  int32_t tabStop = TabStop(tabWidth);
  auto measure = [&](int32_t start, int32_t count, int32_t left) {
    return MeasureRun(line, start, count, left, tabStop);
  };
  // Called with the stretch that lies under x; its result is counted from the stretch's start, so
  // start is added to get a column of the line.
  auto within = [&](int32_t start, int32_t count, int32_t left, int32_t at) {
    return start + ColumnInRun(line.Text() + start, count, left, at, tabStop);
  };
  if (line.Elements())
    if (std::optional<int32_t> column = ColumnOfXByElements(*line.Elements(), line.Length(), x, measure, within))
      return *column;
  return within(0, line.Length(), 0, x);
}

int32_t EditView::ColumnInRun(const char16_t* chars, int32_t count, int32_t x0, int32_t x, int32_t tabStop) {
  auto charEnds = [this](const char16_t* text, int32_t n, std::vector<int32_t>& ends) {
    SIZE size{};
    // With a null fit pointer the extent limit of 0 is ignored, and the call stores the running
    // width up to each of the n characters. The vector must already hold n entries.
    GetTextExtentExPointW(measureDc_, reinterpret_cast<const wchar_t*>(text), n, 0, nullptr, ends.data(), &size);
  };
  return zv::ColumnInRun(chars, count, x0, x, tabStop, TextWidthIn(measureDc_), charEnds);
}

bool EditView::PositionFromPoint(const ViewSource& source, POINT client, int32_t& line, int32_t& column, bool clamp) {
  bool inside = client.x >= 0 && client.y >= 0 && client.x < clientWidth && client.y < clientHeight;
  // A point outside the client area without clamp leaves line and column untouched.
  if (!inside && !clamp)
    return false;
  int32_t y = std::clamp<int32_t>(client.y, 0, std::max(clientHeight - 1, 0));
  line = std::min(TopLine(source.top) + y / lineHeight, source.text.LastLineNumber());
  const C_Line* text = source.text.LineAt(line);
  // The x is not clamped, so a point beside the window is resolved by ColumnOfX from its real
  // distance.
  column = text ? ColumnOfX(*text, client.x - Origin(), TabWidth(source.text)) : 0;
  return true;
}

int32_t EditView::DrawRun(HDC dc, const char16_t* chars, int32_t count, int32_t x, int32_t y, int32_t origin,
                          int32_t tabStop, COLORREF fore, COLORREF back) {
  SetTextColor(dc, fore);
  SetBkColor(dc, back);
  // Text and tab gaps are both drawn as opaque boxes of full line height, so the old pixels are
  // covered without erasing first. The result is the width drawn, by which the caller moves on.
  int32_t end = WalkRun(
      chars, count, x, origin, tabStop, TextWidthIn(dc),
      [&](const char16_t* text, int32_t n, int32_t left, int32_t width) {
        RECT box{left, y, left + width, y + lineHeight};
        ExtTextOutW(dc, left, y, ETO_OPAQUE, &box, reinterpret_cast<const wchar_t*>(text), static_cast<UINT>(n), nullptr);
      },
      [&](int32_t left, int32_t stop) {
        RECT box{left, y, stop, y + lineHeight};
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
      });
  return end - x;
}

void EditView::PaintLine(HDC dc, const PaintSource& source, C_Line& line, int32_t y, const RECT& paint, bool enabled,
                         COLORREF greyText, COLORREF back) {
  const SyntaxColorer& colorer = source.colours;
  // A line that was never scanned, or has text but no elements, is coloured now, just before it is
  // drawn.
  if (!line.Elements() || (line.Elements()->empty() && line.Length() > 0))
    source.colourLine(line);
  int32_t tabWidth = TabWidth(source.text);
  int32_t tabStop = TabStop(tabWidth);
  // Elements that no longer cover the line (its change not yet rescanned) are not drawn.
  bool covered = MeasureElements(line, tabWidth);
  int32_t origin = Origin();
  int32_t x = origin;
  // A disabled window ignores the elements and draws the whole line in grey.
  if (enabled && covered && !line.Elements()->empty()) {
    const ElementList& elements = *line.Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
      const ColorElement& element = elements[i];
      if (x >= paint.right)
        break;
      // An element left of the paint area is not drawn, but its width still counts, or the later
      // ones would land too far left.
      if (x + element.width <= paint.left) {
        x += element.width;
        continue;
      }
      const wedit::StyleRecord& style = colorer.Style(element.style);
      COLORREF fore = style.textIsDefault ? TextColour() : style.textColor;
      COLORREF behind = style.backIsDefault ? back : style.backColor;
      x += DrawRun(dc, line.Text() + elements.Start(i), element.length, x, y, origin, tabStop, fore, behind);
    }
  } else {
    x += DrawRun(dc, line.Text(), line.Length(), x, y, origin, tabStop, enabled ? TextColour() : greyText, back);
  }
  SetBkColor(dc, back);
  // Fills from the end of the text to the right edge. When the text is scrolled so far that it
  // ends left of the margin, the fill starts at the margin.
  RECT rest{std::max(x, margin.width), y, clientWidth, y + lineHeight};
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rest, nullptr, 0, nullptr);
}

void EditView::Paint(const PaintSource& source) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  if (!redraw) {
    // BeginPaint and EndPaint still have to run, as they mark the area as painted; otherwise
    // Windows would keep sending WM_PAINT. SetRedraw repaints everything later.
    EndPaint(hwnd_, &ps);
    return;
  }
  int32_t highestTop = std::max(source.text.LastLineNumber() - visibleLines + 1, 0);
  if (source.top.LineNumber() > highestTop) {
    source.top.ToLine(highestTop);
    // The top has just moved, so this paint request would show only part of the new view; a posted
    // refresh takes its place.
    PostMessageW(hwnd_, wedit::WEM_REFRESH, 0, 0);
    EndPaint(hwnd_, &ps);
    return;
  }
  PaintInto(dc, ps.rcPaint, source);
  EndPaint(hwnd_, &ps);
  // Further colouring waits until the lines are on the screen and the paint is closed.
  if (source.colours.Flag())
    source.continueColouring();
}

// Draws into the caller's device context whatever the redraw flag says, neither correcting the top
// line nor continuing the colouring.
void EditView::PrintClient(HDC dc, const PaintSource& source) {
  RECT all{0, 0, clientWidth, clientHeight};
  PaintInto(dc, all, source);
}

void EditView::PaintInto(HDC dc, const RECT& paint, const PaintSource& source) {
  int32_t last = source.text.LastLineNumber();
  bool enabled = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_DISABLED) == 0;
  COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  COLORREF back = BackColour();
  if (!enabled) {
    // A disabled window takes the background its parent sets in the device context.
    if (HWND parent = GetParent(hwnd_))
      SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_));
    back = GetBkColor(dc);
  }
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  int32_t top = std::max(source.top.LineNumber(), 0);
  int32_t firstRow = paint.top / lineHeight;
  // The bottom edge is exclusive: with a line height of 18, a bottom of 36 ends in row 1, not row
  // 2.
  int32_t lastRow = std::max<int32_t>(paint.bottom - 1, 0) / lineHeight;
  // Keeps text that is scrolled to the left from being drawn over the margin.
  HRGN textClip = CreateRectRgn(std::max<int32_t>(margin.width, paint.left), 0, clientWidth, clientHeight);
  int32_t y = firstRow * lineHeight;
  int32_t row = firstRow;
  for (; row <= lastRow && top + row <= last; ++row, y += lineHeight) {
    int32_t number = top + row;
    C_Line* line = source.text.LineAt(number);
    if (!line)
      break;
    SelectClipRgn(dc, textClip);
    PaintLine(dc, source, *line, y, paint, enabled, grey, back);
    if (margin.width > 0) {
      // The margin lies outside the text clip, so the clip is lifted while the margin is filled
      // and the host paints its part.
      SelectClipRgn(dc, nullptr);
      RECT box{0, y, margin.width, y + lineHeight};
      if (margin.fill) {
        SetBkColor(dc, back);
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
      }
      wedit::PaintMarginRecord record{dc, box.left, box.top, box.right, box.bottom, number, line->Attribute()};
      source.paintMargin(record);
    }
  }
  SelectClipRgn(dc, nullptr);
  // SelectClipRgn works with a copy, so the region can and must be deleted here.
  DeleteObject(textClip);
  // The area under the last line belongs to no line and is filled with the background, margin
  // included.
  if (y < paint.bottom) {
    SetBkColor(dc, back);
    RECT below{0, y, clientWidth, std::max<int32_t>(paint.bottom, y)};
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &below, nullptr, 0, nullptr);
  }
  // Comes after the text because it inverts finished pixels, and covers just the rows drawn above.
  // Inverting a row that was not redrawn would remove its highlight.
  PaintHighlight(dc, source, top + firstRow, top + row - 1);
  SelectObject(dc, oldFont);
}

// The selection is shown by inverting its pixels on the painted lines.
void EditView::PaintHighlight(HDC dc, const PaintSource& source, int32_t firstLine, int32_t lastLine) {
  shownFirst = shownLast = -1;
  if (!source.selected)
    return;
  int32_t top = std::max(source.top.LineNumber(), 0);
  int32_t s = source.startLine, e = source.endLine;
  // Records the highlighted lines of the whole view, not just those painted now, since the others
  // still show theirs. UpdateHighlight uses this to know what to repaint.
  shownFirst = std::max(s, top);
  shownLast = std::min(e, top + visibleLines);
  int32_t tabWidth = TabWidth(source.text);
  HRGN clip = CreateRectRgn(margin.width, 0, clientWidth, clientHeight);
  SelectClipRgn(dc, clip);
  for (int32_t number = std::max(s, firstLine); number <= std::min(e, lastLine); ++number) {
    const C_Line* line = source.text.LineAt(number);
    // The first line is inverted from the start column, the last up to the end column, and lines
    // between them over the full text width, even beyond their text.
    int32_t left = number == s ? HighlightX(*line, source.startColumn, true, tabWidth) : margin.width;
    int32_t right = number == e ? HighlightX(*line, source.endColumn, false, tabWidth) : clientWidth;
    int32_t y = (number - top) * lineHeight;
    RECT box{left, y, right, y + lineHeight};
    if (right > left)
      InvertRect(dc, &box);
  }
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}

bool EditView::HighlightRect(const ViewSource& source, RECT& box) {
  Location start, end;
  if (!source.selection(start, end) || start.SamePlace(end))
    return false;
  int32_t top = TopLine(source.top);
  int32_t s = std::max(start.LineNumber(), top), e = std::min(end.LineNumber(), top + visibleLines);
  if (e < s)
    return false;
  bool oneLine = start.LineNumber() == end.LineNumber();
  int32_t tabWidth = TabWidth(source.text);
  // A selection within one line gives a box from its start to its end. One over several lines
  // takes the full text width, though its first and last lines may be selected only in part.
  box.left = oneLine ? HighlightX(*start.Line(), start.Column(), true, tabWidth) : margin.width;
  box.right = oneLine ? HighlightX(*end.Line(), end.Column(), false, tabWidth) : clientWidth;
  box.top = (s - top) * lineHeight;
  box.bottom = (e - top + 1) * lineHeight;
  // The box is handed out in screen coordinates.
  MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&box), 2);
  return true;
}

void EditView::UpdateHighlight(const ViewSource& source) {
  if (!redraw)
    return;
  // Taken from the last paint. The old and new lines are both invalidated, and painting them
  // afresh removes or adds the inversion, so nothing is inverted here.
  int32_t oldFirst = shownFirst, oldLast = shownLast;
  Location start, end;
  int32_t newFirst = -1, newLast = -1;
  if (source.selection(start, end) && !start.SamePlace(end)) {
    newFirst = start.LineNumber();
    newLast = end.LineNumber();
  }
  if (oldFirst >= 0)
    RepaintLines(source, oldFirst, oldLast, false);
  if (newFirst >= 0)
    RepaintLines(source, newFirst, newLast, false);
}

// Both ends -1 mean the whole window, margin included; a negative last alone means down to the
// bottom of the view. Lines outside the view are cut off.
void EditView::RepaintLines(const ViewSource& source, int32_t first, int32_t last, bool withMargin) {
  if (!redraw || !hwnd_)
    return;
  withMargin = withMargin || margin.repaintOnEdit;
  if (first == -1 && last == -1) {
    InvalidateRect(hwnd_, nullptr, FALSE);
    return;
  }
  int32_t top = TopLine(source.top);
  if (last < 0)
    last = top + visibleLines;
  first = std::max(first, top);
  last = std::min(last, top + visibleLines);
  if (last < first)
    return;
  RECT box{withMargin ? 0 : margin.width, (first - top) * lineHeight, clientWidth, (last - top + 1) * lineHeight};
  InvalidateRect(hwnd_, &box, FALSE);
}

void EditView::RedrawAll(const ViewSource& source) {
  if (!redraw)
    return;
  RepaintLines(source, -1, -1, true);
  UpdateVRange(source);
  PlaceCaret(source);
}

int32_t EditView::HighlightX(const C_Line& line, int32_t column, bool atStart, int32_t tabWidth) {
  column = atStart ? WidenStartOverRightToLeft(*direction, line.View(), column)
                   : WidenEndOverRightToLeft(*direction, line.View(), column);
  // XOfColumn counts from the start of the line, so the origin is added to get a window position.
  return Origin() + XOfColumn(line, column, tabWidth);
}

void EditView::CreateCaretNow() {
  CaretForm form = ChooseCaret(*direction, lineHeight, caret.width);
  HBITMAP old = caret.bitmap;
  caret.bitmap = form.shape == CaretForm::kPlain ? nullptr
                                                 : CreateBitmap(form.width, lineHeight, 1, 1, form.bits.data());
  if (caret.bitmap)
    CreateCaret(hwnd_, caret.bitmap, 0, 0);
  else
    CreateCaret(hwnd_, caret.style == 2 ? reinterpret_cast<HBITMAP>(1) : nullptr, caret.width, lineHeight);
  // The old caret is gone with CreateCaret, so its bitmap is free.
  if (old)
    DeleteObject(old);
  caret.createdStyle = caret.style;
  // Records what was really made: if the bitmap failed, the caret counts as plain, and PlaceCaret
  // finds it out of date and tries again.
  caret.createdShape = caret.bitmap ? form.shape : CaretForm::kPlain;
  caret.createdHeight = lineHeight;
  caret.offset = caret.bitmap ? form.offset : 0;
  // Windows creates a caret hidden, so PlaceCaret has to show it.
  caret.shown = false;
}

bool EditView::CaretOutOfDate() const {
  CaretForm::Shape shape = ChooseCaret(*direction, lineHeight, caret.width).shape;
  if (shape != caret.createdShape)
    return true;
  // For a plain caret only a switch to or from the grey style matters here, while a bitmap caret
  // also has to match the line height.
  return shape == CaretForm::kPlain ? (caret.createdStyle == 2) != (caret.style == 2) : caret.createdHeight != lineHeight;
}

void EditView::PlaceCaret(const ViewSource& source) {
  if (!redraw || !hwnd_)
    return;
  const C_Line* line = source.caret.Line();
  caret.x = Origin() + (line ? XOfColumn(*line, source.caret.Column(), TabWidth(source.text)) : 0);
  caret.y = lineHeight * (source.caret.LineNumber() - TopLine(source.top));
  // Reported before the focus test, so the move is announced for a window without the focus too.
  source.caretMoved();
  if (GetFocus() != hwnd_)
    return;
  // The keyboard layout may have changed direction since the caret was made.
  if (CaretOutOfDate())
    CreateCaretNow();
  SetCaretPos(caret.x + caret.offset, caret.y);
  bool visible = caret.style != 1 && caret.x >= margin.width && caret.x <= clientWidth;
  // Hiding a caret is cumulative in Windows, so the shown flag keeps the show and hide calls in
  // balance.
  if (visible && !caret.shown) {
    ::ShowCaret(hwnd_);
    caret.shown = true;
  } else if (!visible && caret.shown) {
    HideCaret(hwnd_);
    caret.shown = false;
  }
}

void EditView::ShowCaret(const ViewSource& source, bool center) {
  int32_t line = source.caret.LineNumber();
  int32_t top = TopLine(source.top);
  int32_t lines = 0;
  // A window lower than one line still counts as one, so the caret's line can be brought into
  // view.
  if (line < top || line >= top + std::max(visibleLines, 1)) {
    int32_t target = center ? line - visibleLines / 2 : (line < top ? line : line - std::max(visibleLines, 1) + 1);
    lines = std::max(target, 0) - top;
  }
  int32_t columns = 0;
  if (const C_Line* text = source.caret.Line()) {
    // Turned from pixels into steps of charWidth, the unit of hscroll. At step 85, with 80 visible
    // from 0, the view moves by 6.
    int32_t x = XOfColumn(*text, source.caret.Column(), TabWidth(source.text)) / charWidth;
    if (x < hscroll)
      columns = x - hscroll;
    else if (visibleColumns > 0 && x >= hscroll + visibleColumns)
      columns = x - (hscroll + visibleColumns) + 1;
  }
  if (lines || columns)
    Scroll(source, columns, lines);
  else
    PlaceCaret(source);
}

int32_t EditView::Scroll(const ViewSource& source, int32_t columns, int32_t lines) {
  int32_t top = TopLine(source.top);
  int32_t last = source.text.LastLineNumber();
  // Both targets are kept within the text, so callers may pass any distance. The result is 0 when
  // nothing moves and 1 otherwise.
  int32_t newTop = std::clamp(top + lines, 0, std::max(last, 0));
  int32_t newH = std::clamp(hscroll + columns, 0, std::max(source.text.Widest(), 0));
  if (newTop == top && newH == hscroll)
    return 0;
  if (redraw)
    UpdateWindow(hwnd_);  // what is pending is painted before the pixels move
  // Positive distances move the pixels down or right: going from top 10 to 13 with lines of 18
  // gives -54.
  int32_t dy = (top - newTop) * lineHeight;
  int32_t dx = (hscroll - newH) * charWidth;
  if (newTop != top)
    source.top.ToLine(newTop);
  hscroll = newH;
  if (redraw) {
    // The pixels that stay visible move; only the uncovered strips are painted again.
    if (std::abs(dy) >= clientHeight || std::abs(dx) >= textWidth) {
      InvalidateRect(hwnd_, nullptr, FALSE);
    } else {
      RECT all{0, 0, clientWidth, clientHeight};
      // The margin stays in place when the text moves sideways, but moves with the lines
      // vertically.
      RECT text{margin.width, 0, clientWidth, clientHeight};
      if (dy)
        ScrollWindowEx(hwnd_, 0, dy, &all, &all, nullptr, nullptr, SW_INVALIDATE);
      if (dx)
        ScrollWindowEx(hwnd_, dx, 0, &text, &text, nullptr, nullptr, SW_INVALIDATE);
    }
    UpdateWindow(hwnd_);
    UpdateVRange(source);
    UpdateHRange(source);
  }
  PlaceCaret(source);
  return 1;
}

void EditView::VScroll(const ViewSource& source, int32_t code, int32_t position) {
  int32_t top = TopLine(source.top);
  int32_t last = source.text.LastLineNumber();
  // A page keeps one line of the previous view as overlap.
  int32_t page = std::max(visibleLines - 1, 1);
  switch (code) {
    case SB_LINEUP: Scroll(source, 0, -1); break;
    case SB_LINEDOWN: Scroll(source, 0, 1); break;
    case SB_PAGEUP: Scroll(source, 0, -page); break;
    case SB_PAGEDOWN: Scroll(source, 0, page); break;
    case SB_TOP: Scroll(source, 0, -top); break;
    // Aims at the line before the last. Paint then pulls the top back if that leaves the window
    // partly empty.
    case SB_BOTTOM: Scroll(source, 0, last - top - 1); break;
    case SB_THUMBPOSITION:
    // The thumb gives an absolute line, while Scroll takes a distance.
    case SB_THUMBTRACK: Scroll(source, 0, position - top); break;
    case SB_ENDSCROLL: source.scrollRepeat = 1; break;
    default: break;
  }
}

void EditView::HScroll(const ViewSource& source, int32_t code, int32_t position) {
  int32_t page = std::max(visibleColumns - 1, 1);
  switch (code) {
    case SB_LINELEFT: Scroll(source, -1, 0); break;
    case SB_LINERIGHT: Scroll(source, 1, 0); break;
    case SB_PAGELEFT: Scroll(source, -page, 0); break;
    case SB_PAGERIGHT: Scroll(source, page, 0); break;
    case SB_LEFT: Scroll(source, -hscroll, 0); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: Scroll(source, position - hscroll, 0); break;
    case SB_ENDSCROLL: source.scrollRepeat = 1; break;
    default: break;
  }
}

void EditView::ShowLine(const ViewSource& source, int32_t line, int32_t above, int32_t below) {
  int32_t v = visibleLines;
  // A value of -1 means as many lines as the view has left. With 20 lines and below at 5, above
  // becomes 14, which puts the line near the bottom.
  if (above == -1 && below == -1)
    above = below = 0;
  else if (above == -1)
    above = v - below - 1;
  else if (below == -1)
    below = v - above - 1;
  above = std::max(above, 0);
  below = std::max(below, 0);
  // If the wishes exceed the view they are cut from both sides: 15 above and 15 below in 20 lines
  // are 10 too many, which leaves 10 and 10.
  int32_t excess = above + below - v;
  if (excess > 0) {
    int32_t fromBelow = std::min(excess / 2, below);
    below -= fromBelow;
    above = std::max(above - (excess - fromBelow), 0);
  }
  int32_t top = TopLine(source.top);
  // A line already within these limits causes no scrolling at all.
  if (line >= top + above && line < top + v - below)
    return;
  // Puts the line below the wanted number of lines and moves the view back to the left edge.
  Scroll(source, -hscroll, std::max(line - above, 0) - top);
}

void EditView::UpdateVRange(const ViewSource& source) {
  if (!redraw || !hwnd_)
    return;
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  info.nMin = 0;
  info.nMax = source.text.LastLineNumber() + 1;
  info.nPage = static_cast<UINT>(visibleLines + 1);
  info.nPos = TopLine(source.top);
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

void EditView::UpdateHRange(const ViewSource& source) {
  if (!redraw || !hwnd_)
    return;
  int32_t widest = source.text.Widest();
  // When the text has become narrower the view is pulled back: with widest 100, 80 visible columns
  // and hscroll 40 it becomes 20.
  if (visibleColumns > 0 && hscroll > 0 && hscroll + visibleColumns > widest)
    hscroll = std::max(widest - visibleColumns, 0);
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  info.nMin = 0;
  info.nMax = widest;
  info.nPage = static_cast<UINT>(visibleColumns + 1);
  info.nPos = hscroll;
  SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE);
}

// Returns the last line printed, so that the caller can go on with the next one, or -1 when
// nothing was printed.
int32_t EditView::PrintLines(const Buffer& source, const wedit::PrintRequest& request) {
  HDC dc = static_cast<HDC>(request.dc);
  if (!dc || request.firstLine < 0 || request.firstLine > source.LastLineNumber())
    return -1;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  int32_t height = std::max<int32_t>(metrics.tmHeight, 1);
  int32_t average = std::max<int32_t>(metrics.tmAveCharWidth, 1);
  int32_t widest = std::max<int32_t>(metrics.tmMaxCharWidth, 1);
  // The tab unit comes from the metrics of the target device context, as the view's own was
  // measured for the screen.
  int32_t unit = TabUnitPixels(tabScale, average, widest);
  // Lines that would not fit whole are left for a later call: a height of 660 with lines of 20
  // takes 33.
  int32_t fits = (request.bottom - request.top) / height;
  int32_t lastAsked = request.lastLine < 0 ? source.LastLineNumber() : std::min(request.lastLine, source.LastLineNumber());
  int32_t count = std::min(fits, lastAsked - request.firstLine + 1);
  if (count <= 0)
    return -1;
  HRGN clip = CreateRectRgn(request.left, request.top, request.right, request.bottom);
  SelectClipRgn(dc, clip);
  int tabStop = TabStopPixels(unit, TabWidth(source));
  for (int32_t i = 0; i < count; ++i) {
    int32_t number = request.firstLine + i;
    const C_Line* line = source.LineAt(number);
    int32_t from = number == request.firstLine && request.firstColumn > 0 ? std::min(request.firstColumn, line->Length()) : 0;
    // The last column applies only if the requested last line is reached in this call; a page that
    // ends earlier prints its last line in full.
    int32_t to = number == request.firstLine + count - 1 && number == request.lastLine && request.lastColumn >= 0
                     ? std::clamp(request.lastColumn, from, line->Length())
                     : line->Length();
    // Tabs are counted from the left edge of the print area, also when the first line starts in
    // the middle.
    TabbedTextOutW(dc, request.left, request.top + i * height, reinterpret_cast<const wchar_t*>(line->Text() + from),
                   to - from, 1, &tabStop, request.left);
  }
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  return request.firstLine + count - 1;
}

}  // namespace zv
