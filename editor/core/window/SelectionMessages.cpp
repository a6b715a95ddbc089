// Private messages for the caret, the selection and words.
#include <algorithm>

#include "EditBuf.h"
#include "MessageTable.h"
#include "text/C_Line.h"
#include "text/Region.h"

namespace zv {

namespace {

// The handlers unpack WPARAM and LPARAM, work on the caret and selection of the window, and write
// answers into a record that the caller owns. LPARAM is cast without a check of its type, so the
// caller must pass the record that belongs to the message; a null pointer is tested for before
// use. Points given in screen coordinates go through ClientPoint, which rejects those outside the
// client area, and the word queries rely on EditBuf::WordAround for the extent. Word ends are
// exclusive, so end - start is the length.
template <typename Record>
Record* RecordArg(LPARAM lParam) {
  return reinterpret_cast<Record*>(lParam);
}

// Negative end values have meanings of their own. As end line, -1 is the last line and -2 the
// caret's line; as end column, -1 is the end of the end line, -2 the length of the caret's line,
// and -3 the whole line with its break. Missing lines make the message do nothing.
LRESULT SetSelection(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* range = RecordArg<wedit::LineRange>(lParam);
  if (!range || !e.LineAt(range->startLine))
    return 0;
  int32_t endLine = range->endLine == -1 ? e.LastLineNumber() : range->endLine == -2 ? e.caret.LineNumber() : range->endLine;
  if (!e.LineAt(endLine))
    return 0;
  int32_t endColumn = range->endColumn;
  // This is noted now because endColumn is overwritten below.
  bool caretAtLineEnd = endColumn == -3;
  if (endColumn == -1) {
    endColumn = e.LineAt(endLine)->Length();
  } else if (endColumn == -2) {
    endColumn = e.caret.LineLength();
  } else if (endColumn == -3) {
    if (endLine < e.LastLineNumber()) {
      ++endLine;
      endColumn = 0;
    } else {
      endColumn = e.LineAt(endLine)->Length();
    }
  }
  C_Cursor from(&e, range->startLine, std::max(range->startColumn, 0));
  C_Cursor to(&e, endLine, std::max(endColumn, 0));
  // A range given backwards is turned round before it is selected.
  if (from.IsAfter(to))
    std::swap(from, to);
  e.SelectRange(from, to);
  // With -3 the caret belongs at the end of the requested line, not at the start of the next. The
  // line is taken from the record again because endLine may have been advanced.
  if (caretAtLineEnd)
    e.caret = C_Cursor(&e, range->endLine == -1 ? e.LastLineNumber() : range->endLine == -2 ? e.caret.LineNumber() : range->endLine, -1);
  e.view.PlaceCaret(e.Viewing());
  return 0;
}

// The reported end column is that of the last selected character: columns 2 to 5 of a line are
// answered as 2 and 4. With nothing selected both ends are the caret and the result is 0, which
// tells the two cases apart.
LRESULT GetSelection(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* out = RecordArg<wedit::LineRange>(lParam);
  Location start, end;
  if (e.SelectionBounds(start, end) && !start.SamePlace(end)) {
    if (out)
      *out = {start.LineNumber(), start.Column(), end.LineNumber(), end.Column() - 1};
    return 1;
  }
  if (out)
    *out = {e.caret.LineNumber(), e.caret.Column(), e.caret.LineNumber(), e.caret.Column()};
  return 0;
}

LRESULT ShiftSelection(EditBuf& e, int32_t units) {
  Location start, end;
  bool selected = e.SelectionBounds(start, end) && !start.SamePlace(end);
  int32_t first = selected ? start.LineNumber() : e.caret.LineNumber();
  int32_t last = selected ? end.LineNumber() : first;
  if (selected && end.Column() == 0 && last > first)
    --last;
  // The host is asked about the lines before the first one is changed.
  if (e.HostRefusedLines(first, last))
    return 0;
  Region(C_Cursor(&e, first, 0), C_Cursor(&e, last, -1)).Shift(units);
  // Whole lines are selected again, ending at column 0 of the line after them. The test above
  // takes that line off again, so a repeated indent or outdent works on the same lines.
  if (selected)
    e.SelectRange(C_Cursor(&e, first, 0), last < e.LastLineNumber() ? C_Cursor(&e, last + 1, 0) : C_Cursor(&e, last, -1));
  e.view.RepaintLines(e.Viewing(), first, last, false);
  return 0;
}

// The result is 0 whether or not text was copied. Without a selection the buffer is left
// untouched, so the caller can't rely on it being terminated.
LRESULT GetSelText(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* request = RecordArg<wedit::TextBuffer>(lParam);
  Location start, end;
  if (!request || !request->buffer || request->capacity <= 0 || !e.SelectionBounds(start, end))
    return 0;
  Region(start, end).CopyText(request->buffer, request->capacity);
  return 0;
}

// WPARAM holds the columns and LPARAM the lines, both signed, with negative values moving left and
// up. The vertical move comes first, so the columns are counted on the new line.
LRESULT MoveCaret(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  e.changes.undo->BreakMerge();
  auto columns = static_cast<int32_t>(wParam);
  auto lines = static_cast<int32_t>(lParam);
  if (lines < 0)
    e.caret.Up(-lines, e.options.sticky != 0);
  else if (lines > 0)
    e.caret.Down(lines, e.options.sticky != 0);
  // The new line may be shorter than the old one, so the column is brought into range before the
  // horizontal move starts from it.
  if (lines)
    e.caret.ClampColumn();
  if (columns < 0)
    e.caret.Left(-columns, true);
  else if (columns > 0)
    e.caret.Right(columns, true);
  e.ShowCaret();
  return 0;
}

bool ClientPoint(EditBuf& e, int32_t x, int32_t y, POINT& point) {
  point = {x, y};
  ScreenToClient(e.hwnd, &point);
  RECT client;
  GetClientRect(e.hwnd, &client);
  // PtInRect leaves out the right and bottom edges, so a point at x equal to the client width is
  // outside.
  return PtInRect(&client, point) != 0;
}

// The word under a screen point; false outside the client area or past the line's end.
bool WordAtPoint(EditBuf& e, int32_t x, int32_t y, int32_t& line, int32_t& start, int32_t& end) {
  POINT point;
  int32_t column = 0;
  if (!ClientPoint(e, x, y, point) || !e.view.PositionFromPoint(e.Viewing(), point, line, column, false))
    return false;
  const C_Line* text = e.LineAt(line);
  // A column equal to the length lies behind the last character and has no word under it.
  if (!text || column >= text->Length())
    return false;
  return e.WordAround(line, column, start, end);
}

// The capacity includes the terminator, and a longer word is cut: 8 characters into a capacity of
// 6 give 5 and the null, still with the result 1. The line must exist; callers pass an extent that
// WordAround has just found on it.
LRESULT CopyWord(EditBuf& e, int32_t line, int32_t start, int32_t end, char16_t* buffer, int32_t capacity) {
  if (!buffer || capacity <= 0)
    return 0;
  int32_t n = std::min(end - start, capacity - 1);
  std::copy_n(e.LineAt(line)->Text() + start, n, buffer);
  buffer[n] = u'\0';
  return 1;
}

const MessageEntry kEntries[] = {
    {wedit::WEM_HASSELECTION, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.HasSelection() ? 1 : 0; }},
    {wedit::WEM_SETSELECTION, SetSelection},
    {wedit::WEM_GETSELECTION, GetSelection},
    {wedit::WEM_INDENTSELECTION, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return ShiftSelection(e, 1); }},
    {wedit::WEM_OUTDENTSELECTION, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return ShiftSelection(e, -1); }},
    {wedit::WEM_GETSELTEXT, GetSelText},
    {wedit::WEM_CLEARSELECTION,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.DropSelection();
       return 0;
     }},
    {wedit::WEM_GETCARETLINE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.caret.LineNumber(); }},
    {wedit::WEM_GETCARETCOL, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.caret.Column(); }},
    {wedit::WEM_SETCARETPOS,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT {
       e.changes.undo->BreakMerge();
       // WPARAM is the column and LPARAM the line. Negative values become 0, since -1 would mean
       // the end to C_Cursor.
       e.caret = C_Cursor(&e, std::max(static_cast<int32_t>(lParam), 0), std::max(static_cast<int32_t>(wParam), 0));
       e.ShowCaret();
       return 0;
     }},
    {wedit::WEM_MOVECARET, MoveCaret},
    {wedit::WEM_MATCHBRACKET,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       // With no match the user hears a beep and the view is not scrolled.
       if (!e.MatchBracket()) {
         MessageBeep(static_cast<UINT>(-1));
         return 0;
       }
       e.ShowCaret();
       return 1;
     }},
    {wedit::WEM_SETCARETFROMPOINT,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       POINT point;
       int32_t line = 0, column = 0;
       // Here x is in the high word and y in the low word, the reverse of the mouse messages. Both
       // are signed, as screen points left of or above the primary monitor are negative.
       if (!ClientPoint(e, static_cast<int16_t>(HIWORD(lParam)), static_cast<int16_t>(LOWORD(lParam)), point) ||
           !e.view.PositionFromPoint(e.Viewing(), point, line, column, false))
         return 0;
       e.caret = C_Cursor(&e, line, column);
       e.view.PlaceCaret(e.Viewing());
       return 1;
     }},
    {wedit::WEM_SETSTICKYCOLUMN,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.options.sticky = wParam ? 1 : 0;
       if (!e.options.sticky) {
         // Switching the option off puts the caret at its wanted column; if there is no valid one,
         // it is set first so that ApplyWanted has something to apply.
         if (!e.caret.WantedValid())
           e.caret.SetWanted(true);
         e.caret.ApplyWanted();
       }
       return 0;
     }},
    {wedit::WEM_GETSTICKYCOLUMN, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.options.sticky; }},
    {wedit::WEM_SETCARETSTYLE,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       e.view.caret.style = static_cast<int32_t>(lParam);
       // The system caret belongs to the window with the focus. Without the focus the style is
       // just stored, and WM_SETFOCUS creates the caret with it later.
       if (GetFocus() == e.hwnd) {
         e.view.CreateCaretNow();
         e.view.PlaceCaret(e.Viewing());
       }
       return 0;
     }},
    {wedit::WEM_GETCARETSTYLE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.view.caret.style; }},
    {wedit::WEM_GETSELECTIONRECT,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       RECT box;
       auto* out = reinterpret_cast<RECT*>(lParam);
       // The caller's rectangle is written only after success, so it keeps its contents when there
       // is no highlight.
       if (!out || !e.view.HighlightRect(e.Viewing(), box))
         return 0;
       *out = box;
       return 1;
     }},
    {wedit::WEM_GETCARETDISPLAYCOL,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.caret.DisplayColumn(e.caret.Column()); }},
    {wedit::WEM_POSFROMPOINT,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* query = RecordArg<wedit::PointQuery>(lParam);
       POINT point;
       int32_t line = 0, column = 0;
       if (!query || !ClientPoint(e, query->x, query->y, point) ||
           !e.view.PositionFromPoint(e.Viewing(), point, line, column, false))
         return 0;
       query->line = line;
       query->column = column;
       return 1;
     }},
    {wedit::WEM_GETCARETPOS,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       if (auto* out = RecordArg<wedit::CaretPoint>(lParam)) {
         // The caret is placed first so that the coordinates handed out are current.
         e.view.PlaceCaret(e.Viewing());
         *out = {e.view.caret.x, e.view.caret.y};
       }
       return 0;
     }},
    // Words.
    {wedit::WEM_SETWORDMODE,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.options.wordMode = static_cast<int32_t>(wParam);
       return 0;
     }},
    {wedit::WEM_GETWORDMODE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.options.wordMode; }},
    {wedit::WEM_GETWORDEXTENT,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* query = RecordArg<wedit::WordExtent>(lParam);
       int32_t start = 0, end = 0;
       // If there is no word the record stays as it was; the answer is 1 in both cases.
       if (query && e.WordAround(query->line, query->column, start, end)) {
         query->startLine = query->endLine = query->line;
         query->startColumn = start;
         query->endColumn = end;
       }
       return 1;
     }},
    {wedit::WEM_GETWORDLENGTHATPOINT,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* query = RecordArg<wedit::WordAtPoint>(lParam);
       int32_t line = 0, start = 0, end = 0;
       // The length does not count the terminator, so a buffer for WEM_GETWORDATPOINT needs one
       // character more.
       return query && WordAtPoint(e, query->x, query->y, line, start, end) ? end - start : 0;
     }},
    {wedit::WEM_GETWORDATPOINT,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* query = RecordArg<wedit::WordAtPoint>(lParam);
       int32_t line = 0, start = 0, end = 0;
       if (!query || !WordAtPoint(e, query->x, query->y, line, start, end))
         return 0;
       return CopyWord(e, line, start, end, query->buffer, query->capacity);
     }},
    {wedit::WEM_GETWORDLENGTHATCARET,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       int32_t start = 0, end = 0;
       // A caret behind the last character has no word, even if one ends right there.
       return e.caret.Column() < e.caret.LineLength() && e.WordAround(e.caret.LineNumber(), e.caret.Column(), start, end)
                  ? end - start
                  : 0;
     }},
    {wedit::WEM_GETWORDATCARET,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* request = RecordArg<wedit::TextBuffer>(lParam);
       int32_t start = 0, end = 0;
       if (!request || e.caret.Column() >= e.caret.LineLength() ||
           !e.WordAround(e.caret.LineNumber(), e.caret.Column(), start, end))
         return 0;
       return CopyWord(e, e.caret.LineNumber(), start, end, request->buffer, request->capacity);
     }},
};

}  // namespace

MessageGroup SelectionMessages() { return Group(kEntries); }

}  // namespace zv
