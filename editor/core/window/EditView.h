// The display of one editor window: font and metrics, colours, the host-painted left margin,
// caret, visible range and scroll bars, tab stops, and the selection highlight (drawn inverted).
//
// x positions of a line are measured from the line's origin (column 0); on screen the origin
// lies at the margin width minus the horizontal scroll offset.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "TextDirection.h"
#include "WeditMessages.h"

namespace zv {

class Buffer;
class C_Cursor;
class C_Line;
class Location;
class SyntaxColorer;

// What painting reads of its window: the text from its top line (tabs measured with the text's
// tab width), the colours, the selection, and the host's part (the margin). The top-line cursor is
// the one thing a paint may change: a view scrolled so far down that the window is not filled moves
// it up before it paints.
struct PaintSource {
  Buffer& text;
  C_Cursor& top;
  const SyntaxColorer& colours;
  std::function<void(C_Line&)> colourLine;  // cuts a line into elements where it has none yet
  std::function<void(wedit::PaintMarginRecord&)> paintMargin;
  std::function<void()> continueColouring;  // the scanner asked the pass to go on at once
  bool selected = false;                    // a selection that is not empty, and its ends
  int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
};

// What the caret, scrolling, clicks and repainting read of their window: the text (and its tab
// width), the top-line cursor (scrolling moves it), the caret, the selection and the route of the
// caret notice.
struct ViewSource {
  Buffer& text;
  C_Cursor& top;
  const C_Cursor& caret;
  int32_t& scrollRepeat;                                // the end of a scroll starts the key repeat again
  std::function<bool(Location&, Location&)> selection;  // its ordered ends; false without one
  std::function<void()> caretMoved;
};

// The view holds no reference to its window's editor: each call is given what it reads. The tab
// width is read from the text's owner each time a line is measured, as the text store measures
// line widths, so a width changed by the host in a callback during a paint takes effect at once.
class EditView {
public:
  // The host's part at the left: its width, and how it is painted.
  struct Margin {
    int32_t width = 0;
    bool fill = true;  // filled with the background before the host paints it
    bool repaintOnEdit = false;
    bool repaintOnRecolour = false;
  };
  // What the mouse does in this view: a button held after a press in the text, the auto-scroll
  // timer running, and the host's two settings for clicks.
  struct MouseState {
    bool tracking = false;
    bool autoScrollTimer = false;
    bool selClickNotify = false;
    bool noActivate = false;
  };
  // The caret: where it stands in the client area, its width and style, whether it is shown, and
  // the form it was last created with (a flagged caret stands left of its x, by its offset).
  struct CaretState {
    int32_t x = 0, y = 0;
    int32_t width = 1;
    int32_t style = 0;  // 0 solid, 1 hidden, 2 grey
    bool shown = false;
    int32_t createdStyle = 0;
    int32_t createdShape = CaretForm::kPlain;
    int32_t createdHeight = 0;
    int32_t offset = 0;
    HBITMAP bitmap = nullptr;
  };

  HWND hwnd_ = nullptr;
  int32_t lineHeight = 1;
  int32_t charWidth = 1;  // the widest character (tmMaxCharWidth)
  int32_t avgWidth = 1;
  CaretState caret;
  Margin margin;
  int32_t visibleColumns = 0, visibleLines = 0, textWidth = 0;
  int32_t clientWidth = 0, clientHeight = 0;
  int32_t hscroll = 0;  // columns scrolled off to the left
  bool redraw = true;
  bool ownFont = false;
  HFONT font = nullptr;
  LOGFONTW logFont{};
  wedit::ColorSetting background{1, 0};
  wedit::ColorSetting text{1, 0};
  MouseState mouse;
  int32_t tabScale = 100;
  int32_t tabUnit = 1;  // pixels per tab column
  bool widthPending = false;  // the widest line changed while redraw was off
  int32_t shownFirst = -1, shownLast = -1;  // lines whose highlight is on screen
  HDC measureDc_ = nullptr;
  // What the system answers about right-to-left text (tests of the decisions set their own).
  const TextDirectionSystem* direction;

  EditView();
  EditView(const EditView&) = delete;
  EditView& operator=(const EditView&) = delete;
  ~EditView();

  void Initialise(const ViewSource& source, HWND hwnd);
  void SetFont(const ViewSource& source, HFONT newFont, bool owned);
  void Resize(int32_t width, int32_t height);
  void SetMarginWidth(const ViewSource& source, int32_t pixels);
  // The element widths measured with the old unit are forgotten.
  void SetTabScale(Buffer& text, int32_t percent);
  // The widest line of the text changed: the horizontal range follows now, or once redraw is on.
  void WidthChanged(const ViewSource& source);

  COLORREF BackColour() const;
  COLORREF TextColour() const;

  // Line geometry, with tab stops every tabWidth columns.
  static int32_t TabWidth(const Buffer& text) noexcept;
  int32_t TabStop(int32_t tabWidth) const noexcept;
  int32_t Origin() const noexcept { return margin.width - hscroll * charWidth; }
  int32_t XOfColumn(const C_Line& line, int32_t column, int32_t tabWidth);
  int32_t ColumnOfX(const C_Line& line, int32_t x, int32_t tabWidth);
  // Client point to a position; false outside the text lines' client area.
  bool PositionFromPoint(const ViewSource& source, POINT client, int32_t& line, int32_t& column, bool clamp);

  // Painting.
  void Paint(const PaintSource& source);
  // WM_PRINTCLIENT: the whole client area into the caller's device context.
  void PrintClient(HDC dc, const PaintSource& source);
  void RepaintLines(const ViewSource& source, int32_t first, int32_t last, bool withMargin);
  void RedrawAll(const ViewSource& source);
  void UpdateHighlight(const ViewSource& source);
  void PaintHighlight(HDC dc, const PaintSource& source, int32_t firstLine, int32_t lastLine);
  bool HighlightRect(const ViewSource& source, RECT& box);

  // Caret and scrolling.
  void CreateCaretNow();
  bool CaretOutOfDate() const;
  void PlaceCaret(const ViewSource& source);
  void ShowCaret(const ViewSource& source, bool center);
  int32_t Scroll(const ViewSource& source, int32_t columns, int32_t lines);
  void VScroll(const ViewSource& source, int32_t code, int32_t position);
  void HScroll(const ViewSource& source, int32_t code, int32_t position);
  void ShowLine(const ViewSource& source, int32_t line, int32_t above, int32_t below);
  void UpdateVRange(const ViewSource& source);
  void UpdateHRange(const ViewSource& source);
  static int32_t TopLine(const C_Cursor& top);

  // WEM_PRINTLINES: lines of the text into the caller's device context.
  int32_t PrintLines(const Buffer& source, const wedit::PrintRequest& request);

private:
  void Measure(Buffer& text);
  int32_t DrawRun(HDC dc, const char16_t* text, int32_t count, int32_t x, int32_t y, int32_t origin, int32_t tabStop,
                  COLORREF fore, COLORREF back);
  void PaintLine(HDC dc, const PaintSource& source, C_Line& line, int32_t y, const RECT& paint, bool enabled,
                 COLORREF greyText, COLORREF back);
  int32_t MeasureRun(const C_Line& line, int32_t start, int32_t count, int32_t x, int32_t tabStop);
  int32_t ColumnInRun(const char16_t* chars, int32_t count, int32_t x0, int32_t x, int32_t tabStop);
  // Answers whether the elements cover the line (they are measured only then).
  bool MeasureElements(C_Line& line, int32_t tabWidth);
  // The x of a highlight end: its column moved over the right-to-left characters it touches.
  int32_t HighlightX(const C_Line& line, int32_t column, bool atStart, int32_t tabWidth);
  void PaintInto(HDC dc, const RECT& paint, const PaintSource& source);
};

}  // namespace zv
