// Mouse buttons, movement, the wheel and the auto-scroll timer: placing the caret, selecting
// with the mouse (scrolling while the pointer rests outside), and dragging selected text.
#include <algorithm>
#include <string>

#include "EditBuf.h"
#include "MessageTable.h"
#include "Module.h"
#include "text/C_Line.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv {

namespace {

// A button press places the caret or starts a drag, movement makes the caret follow the pointer,
// and the release completes the click, the selection or the drop. Between press and release
// view.mouse.tracking is set, and selection.dragging tells a drag of existing text from the making
// of a selection. The press also captures the mouse and starts a timer whose ticks are replayed as
// movements, which keeps the view scrolling while the pointer rests outside. Left and right button
// share their handlers, told apart by a flag.
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollMilliseconds = 50;  // while a button is held, selecting goes on scrolling

// The coordinates are signed: while the mouse is captured, a pointer 5 pixels left of the window
// arrives as 0xFFFB, which must become -5 and not 65531.
POINT PointOf(LPARAM lParam) { return {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))}; }

bool InClient(EditBuf& e, POINT point) {
  return point.x >= 0 && point.y >= 0 && point.x < e.view.clientWidth && point.y < e.view.clientHeight;
}

C_Cursor PositionAt(EditBuf& e, POINT point) {
  int32_t line = 0, column = 0;
  e.view.PositionFromPoint(e.Viewing(), point, line, column, true);
  return C_Cursor(&e, line, column);
}

// The start belongs to the selection, the end does not: with columns 3 to 7 selected, a press at 3
// or 6 is inside and one at 7 is outside. An empty selection contains nothing.
bool InsideSelection(EditBuf& e, const C_Cursor& at) {
  Location start, end;
  if (!e.SelectionBounds(start, end) || start.SamePlace(end))
    return false;
  Location here(at);
  return !here.IsBefore(start) && here.IsBefore(end);
}

int32_t LineAttribute(EditBuf& e, int32_t line) {
  const C_Line* text = e.LineAt(line);
  return text ? text->Attribute() : 0;
}

// Without Shift, a press on selected text either goes to the host or starts a drag. With Shift the
// selection is extended to the point, and otherwise a new one is anchored there.
LRESULT ButtonDown(EditBuf& e, WPARAM keys, LPARAM lParam, bool left) {
  POINT point = PointOf(lParam);
  bool shift = (keys & MK_SHIFT) != 0;
  Module::activatedByMouse = false;
  e.changes.undo->BreakMerge();
  e.view.mouse.tracking = true;
  // A selection in the anchored state gets its end fixed while the caret is still in place,
  // because during a drag the caret travels with the pointer and the selected text must keep its
  // bounds.
  if (e.selection.state == EditBuf::kAnchored && !e.SelectionEmpty())
    e.FixEndAt(e.caret);
  C_Cursor at = PositionAt(e, point);
  if (!shift && InsideSelection(e, at)) {
    if (e.view.mouse.selClickNotify) {
      wedit::ClickRecord record{e.caret.LineNumber(), point.x, point.y, 0, left ? 1 : 0, 0};
      // With tracking cleared, the matching button release and the movements before it do nothing.
      // Capture and timer have not been started at this point, so nothing needs undoing.
      e.view.mouse.tracking = false;
      if (e.CallHost(wedit::WEN_SELECTIONCLICK, reinterpret_cast<intptr_t>(&record)) == 0 && !left &&
          e.CallHost(wedit::WEN_CONTEXTCLICK, 0) == 0)
        e.DropSelection();
      return 0;
    }
    e.selection.dragging = true;
  } else if (shift) {
    // Shift with no selection starts one at the old caret, so the anchor has to be set before the
    // caret moves.
    if (!e.HasSelection())
      e.AnchorAt(e.caret);
    e.caret.CopyFrom(at);
    e.Reanchor();
  } else {
    e.DropSelection();
    e.caret.CopyFrom(at);
    e.AnchorAt(e.caret);
  }
  if (!e.selection.dragging)
    e.caret.CopyFrom(at);
  e.view.PlaceCaret(e.Viewing());
  // Capture brings the movements and the release to this window even when they happen outside it.
  SetCapture(e.hwnd);
  // The flag keeps a second button, pressed while the first is held, from setting the timer again.
  if (!e.view.mouse.autoScrollTimer) {
    SetTimer(e.hwnd, kAutoScrollTimer, kAutoScrollMilliseconds, nullptr);
    e.view.mouse.autoScrollTimer = true;
  }
  return 0;
}

void ChooseCursor(EditBuf& e, POINT point, bool ctrl, const C_Cursor& at) {
  EditCursor shape = EditCursor::IBeam;
  bool inside = InClient(e, point);
  // Dragging is tested first, so the drag shapes win over the margin shape even when the pointer
  // is above the margin.
  if (e.selection.dragging)
    shape = inside ? (ctrl ? EditCursor::DragCopyInside : EditCursor::DragMoveInside)
                   : (ctrl ? EditCursor::DragCopyOutside : EditCursor::DragMoveOutside);
  else if (point.x < e.view.margin.width)
    shape = EditCursor::Margin;
  else if (!e.view.mouse.tracking && InsideSelection(e, at))
    shape = EditCursor::Arrow;
  // The shape is stored even if it is not shown now, because WM_SETCURSOR sets the stored one.
  Module::SetCurrentCursor(shape);
  if (inside || e.view.mouse.tracking)
    SetCursor(Module::CurrentCursor());
}

LRESULT Move(EditBuf& e, WPARAM keys, LPARAM lParam) {
  POINT point = PointOf(lParam);
  bool ctrl = (keys & MK_CONTROL) != 0;
  ChooseCursor(e, point, ctrl, PositionAt(e, point));
  // Plain hovering ends here, having updated just the cursor shape.
  if (!e.view.mouse.tracking || !(keys & (MK_LBUTTON | MK_RBUTTON)))
    return 0;
  // Outside the client area the view follows the pointer by whole lines and columns.
  int32_t lines = 0, columns = 0;
  // With a line height of 16, y = -40 gives 40 / 16 = 2 lines up; y = -5 gives 0, which is raised
  // to 1 so that the view moves even when the pointer is just outside.
  if (point.y < 0)
    lines = -std::max<int32_t>(-point.y / e.view.lineHeight, 1);
  else if (point.y >= e.view.clientHeight)
    lines = std::max<int32_t>((point.y - e.view.clientHeight) / e.view.lineHeight, 1);
  // The margin counts as outside on the left, but only while the view is scrolled right; at
  // hscroll 0 there is nothing further left to show.
  if (point.x < e.view.margin.width && e.view.hscroll > 0)
    columns = -std::max<int32_t>((e.view.margin.width - point.x) / e.view.charWidth, 1);
  else if (point.x >= e.view.clientWidth)
    columns = std::max<int32_t>((point.x - e.view.clientWidth) / e.view.charWidth, 1);
  if (lines || columns)
    e.view.Scroll(e.Viewing(), columns, lines);
  // The caret goes to the nearest edge of the area that the scroll has just brought into view. The
  // inner max covers a client size of 0, where the upper bound would otherwise be -1, below the
  // lower one, which std::clamp does not allow.
  POINT clamped{std::clamp<LONG>(point.x, 0, std::max(e.view.clientWidth - 1, 0)),
                std::clamp<LONG>(point.y, 0, std::max(e.view.clientHeight - 1, 0))};
  e.caret.CopyFrom(PositionAt(e, clamped));
  e.view.PlaceCaret(e.Viewing());
  if (!e.selection.dragging && e.selection.state == EditBuf::kAnchored)
    e.view.UpdateHighlight(e.Viewing());
  return 0;
}

void FinishClick(EditBuf& e, POINT point, bool left) {
  if (e.HasSelection()) {
    e.FixEndAt(e.caret);
    // Press and release at the same place make a plain click, so the empty selection is dropped. A
    // click in the margin is reported with its line's attribute; elsewhere a right click becomes a
    // context click. After a real selection neither is sent.
    if (e.selection.anchor.SamePlace(e.selection.end)) {
      e.DropSelection();
      if (point.x < e.view.margin.width) {
        int32_t line = e.caret.LineNumber();
        wedit::ClickRecord record{line, point.x, point.y, LineAttribute(e, line), left ? 1 : 0, 0};
        e.CallHost(wedit::WEN_MARGINCLICK, reinterpret_cast<intptr_t>(&record));
      } else if (!left) {
        e.CallHost(wedit::WEN_CONTEXTCLICK, 0);
      }
    }
  } else if (!left) {
    e.CallHost(wedit::WEN_CONTEXTCLICK, 0);
  }
  e.view.UpdateHighlight(e.Viewing());
}

// The dragged text moves (or, with Ctrl, is copied) in memory; the clipboard is not touched.
void FinishDrag(EditBuf& e, POINT point, bool left, bool ctrl) {
  // This is cleared ahead of the early returns, so a refused or outside drop also ends the drag.
  e.selection.dragging = false;
  if (!InClient(e, point)) {
    POINT screen = point;
    ClientToScreen(e.hwnd, &screen);
    wedit::PointRecord record{screen.x, screen.y};
    e.CallHost(wedit::WEN_DROPOUTSIDE, reinterpret_cast<intptr_t>(&record));
    return;
  }
  C_Cursor drop = PositionAt(e, point);
  Location start, end;
  if (!e.SelectionBounds(start, end))
    return;
  // A drop on the dragged text itself changes nothing and counts as a click. The end is tested
  // separately because InsideSelection leaves it out.
  if (InsideSelection(e, drop) || Location(drop).SamePlace(start) || Location(drop).SamePlace(end)) {
    if (left || e.CallHost(wedit::WEN_CONTEXTCLICK, 0) == 0)
      e.DropSelection();
    return;
  }
  // A move also removes text from the source lines, so those are checked as well; a copy needs
  // just the target line's consent.
  if (!ctrl && e.RefusedLines(start.LineNumber(), end.LineNumber()))
    return;
  if (e.HostRefused(drop.LineNumber()))
    return;
  // The drop is where the dragged text begins afterwards, the caret behind it.
  {
    // The scope makes the removal and the insertion one undo step and closes it before the
    // recolouring and selecting below.
    UndoGroup step(e.changes.undo.get());
    if (ctrl) {
      std::u16string text = Region(start, end).Text();
      e.caret.CopyFrom(drop);
      e.InsertAtCaret(text);
    } else if (!Region(start, end).Move(drop, e.caret)) {
      return;
    }
  }
  e.RestartColouring();
  e.SelectRange(drop, e.caret);
  e.view.RedrawAll(e.Viewing());
}

LRESULT ButtonUp(EditBuf& e, WPARAM keys, LPARAM lParam, bool left) {
  if (!e.view.mouse.tracking)
    return 0;
  // Tracking ends before the host is called, so a timer tick that arrives while the host handles
  // the call no longer moves the caret.
  e.view.mouse.tracking = false;
  POINT point = PointOf(lParam);
  if (e.selection.dragging)
    FinishDrag(e, point, left, (keys & MK_CONTROL) != 0);
  else
    FinishClick(e, point, left);
  ReleaseCapture();
  KillTimer(e.hwnd, kAutoScrollTimer);
  e.view.mouse.autoScrollTimer = false;
  e.view.PlaceCaret(e.Viewing());
  return 0;
}

// The host may take over a double click in the margin by answering nonzero; otherwise the word at
// the point is selected. Tracking is not set, so the release that follows leaves the word
// selected.
LRESULT DoubleClick(EditBuf& e, WPARAM, LPARAM lParam, bool left) {
  POINT point = PointOf(lParam);
  C_Cursor at = PositionAt(e, point);
  if (point.x < e.view.margin.width) {
    int32_t line = at.LineNumber();
    wedit::ClickRecord record{line, point.x, point.y, LineAttribute(e, line), left ? 1 : 0, 1};
    if (e.CallHost(wedit::WEN_MARGINCLICK, reinterpret_cast<intptr_t>(&record)))
      return 0;
  }
  int32_t start = 0, end = 0;
  if (e.WordAround(at.LineNumber(), at.Column(), start, end))
    e.SelectRange(C_Cursor(&e, at.LineNumber(), start), C_Cursor(&e, at.LineNumber(), end));
  e.view.PlaceCaret(e.Viewing());
  return 0;
}

int32_t WheelLines() {
  // The value 3 stands if the system setting can't be read.
  UINT lines = 3;
  if (GetSystemMetrics(SM_MOUSEWHEELPRESENT)) {
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return static_cast<int32_t>(lines);
  }
  HWND wheel = FindWindowW(L"MouseZ", L"Magellan MSWHEEL");
  UINT message = RegisterWindowMessageW(L"MSH_SCROLL_LINES_MSG");
  return wheel && message ? static_cast<int32_t>(SendMessageW(wheel, message, 0, 0)) : 0;
}

LRESULT Wheel(EditBuf& e, WPARAM wParam, LPARAM) {
  WORD keys = LOWORD(wParam);
  auto delta = static_cast<int16_t>(HIWORD(wParam));
  // The wheel alone scrolls vertically and with the middle button held horizontally; other keys or
  // buttons make the message be ignored.
  bool vertical = keys == 0;
  if (!vertical && keys != MK_MBUTTON)
    return 0;
  int& accumulator = vertical ? Module::wheelVertical : Module::wheelHorizontal;
  // Fine-grained wheels send parts of a notch, which add up here. With WHEEL_DELTA at 120, three
  // messages of 50 make 150: one notch is scrolled and 30 stays for the next message.
  accumulator += delta;
  int32_t lines = WheelLines();
  while (accumulator >= WHEEL_DELTA || accumulator <= -WHEEL_DELTA) {
    bool up = accumulator > 0;
    accumulator += up ? -WHEEL_DELTA : WHEEL_DELTA;
    for (int32_t i = 0; i < lines; ++i)
      SendMessageW(e.hwnd, vertical ? WM_VSCROLL : WM_HSCROLL,
                   vertical ? (up ? SB_LINEUP : SB_LINEDOWN) : (up ? SB_LINELEFT : SB_LINERIGHT), 0);
  }
  return 0;
}

LRESULT Timer(EditBuf& e, WPARAM id, LPARAM lParam) {
  if (id != kAutoScrollTimer)
    return DefWindowProcW(e.hwnd, WM_TIMER, id, lParam);
  if (!e.view.mouse.tracking)
    return 0;
  // WM_TIMER carries no pointer position, so it is asked for and converted to client coordinates.
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(e.hwnd, &point);
  // MK_LBUTTON stands for whichever button is held, since Move goes no further without a button.
  // MAKELPARAM cuts the coordinates to 16 bits and PointOf restores their sign.
  return Move(e, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

// The second press of a double click arrives as a double-click message in place of a button-down,
// so it does not pass through ButtonDown.
const MessageEntry kEntries[] = {
    {WM_LBUTTONDOWN, [](EditBuf& e, WPARAM w, LPARAM l) -> LRESULT { return ButtonDown(e, w, l, true); }},
    {WM_RBUTTONDOWN, [](EditBuf& e, WPARAM w, LPARAM l) -> LRESULT { return ButtonDown(e, w, l, false); }},
    {WM_LBUTTONUP, [](EditBuf& e, WPARAM w, LPARAM l) -> LRESULT { return ButtonUp(e, w, l, true); }},
    {WM_RBUTTONUP, [](EditBuf& e, WPARAM w, LPARAM l) -> LRESULT { return ButtonUp(e, w, l, false); }},
    {WM_LBUTTONDBLCLK, [](EditBuf& e, WPARAM w, LPARAM l) -> LRESULT { return DoubleClick(e, w, l, true); }},
    {WM_RBUTTONDBLCLK, [](EditBuf& e, WPARAM w, LPARAM l) -> LRESULT { return DoubleClick(e, w, l, false); }},
    {WM_MOUSEMOVE, Move},
    {WM_MOUSEWHEEL, Wheel},
    {WM_TIMER, Timer},
};

}  // namespace

MessageGroup MouseMessages() { return Group(kEntries); }

}  // namespace zv
