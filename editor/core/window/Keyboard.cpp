// Keys (WM_KEYDOWN) and typed characters (WM_CHAR). Every edit passes the full edit check at
// the caret, whatever trust host edits says.
#include <algorithm>

#include "EditBuf.h"
#include "MessageTable.h"
#include "text/C_Line.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv {

namespace {

// GetKeyState sets the top bit of its SHORT while the key is down, which makes the value negative.
bool Held(int key) { return GetKeyState(key) < 0; }

// Keys and characters without a VK_ name.
constexpr WPARAM kKeyUndo = 'Z', kKeyCut = 'X', kKeyCopy = 'C', kKeyPaste = 'V';  // with Ctrl
constexpr WPARAM kCharBackspace = 8, kCharReturn = 13, kCharEscape = 27;
// Ctrl+] and Ctrl+B arrive as these control characters; both jump to the matching bracket.
constexpr WPARAM kCharCtrlBracket = 29, kCharCtrlB = 2;

// Every step of the auto-repeat table is one line or character.
int32_t RepeatStep(EditBuf& e) {
  constexpr int32_t kSteps[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int32_t step = kSteps[std::clamp(e.scrolling.repeat, 0, 15)];
  // The count stops at 15, the last index of the table.
  e.scrolling.repeat = std::min(e.scrolling.repeat + 1, 15);
  return step;
}

// Asks about the caret's line only; a deletion that joins lines has to ask about the neighbouring
// line itself.
bool MayEdit(EditBuf& e) { return !e.Refused(e.caret.LineNumber()); }

void Beep() { MessageBeep(static_cast<UINT>(-1)); }

// Ctrl+Up: just behind the "{" that opens the block around the caret; Ctrl+Down: onto its "}".
void BraceBlock(EditBuf& e, bool down) {
  // Counts the inner blocks still to be passed. Going up from the end of "{ a { b } c", the "}"
  // raises it to 1, the inner "{" brings it back to 0, and the outer "{" then meets 0 and is the
  // answer.
  int32_t depth = 0;
  int32_t number = e.caret.LineNumber();
  int32_t column = e.caret.Column() + (down ? 0 : -1);
  for (const C_Line* line = e.caret.Line(); line;) {
    for (; column >= 0 && column < line->Length(); column += down ? 1 : -1) {
      char16_t c = line->Text()[column];
      if (c == (down ? u'{' : u'}')) {
        ++depth;
      } else if (c == (down ? u'}' : u'{') && depth-- == 0) {
        e.caret = C_Cursor(&e, number, down ? column : column + 1);
        e.ShowCaret();
        return;
      }
    }
    number += down ? 1 : -1;
    line = e.LineAt(number);
    // Going up, an empty line gives column -1, which the inner loop's test rejects, so the line is
    // passed over.
    column = down || !line ? 0 : line->Length() - 1;
  }
  Beep();
}

// Takes the first that applies: a non-empty selection, the word before the caret, the character
// before it, or the line break before it. The caller has already checked the caret's line.
void DeleteBackward(EditBuf& e, bool word) {
  if (e.HasSelection() && !e.SelectionEmpty()) {
    e.DeleteSelection(false);
  } else if (word) {
    C_Cursor from(e.caret);
    from.WordLeft();
    e.DropSelection();
    Region(from, e.caret).Delete();
    e.caret.CopyFrom(from);
  } else if (e.caret.Column() > 0) {
    e.caret.Left(1, false);
    e.caret.DeleteChar(true);
  } else if (e.caret.LineNumber() > 0 && !e.Refused(e.caret.LineNumber() - 1)) {
    // Keeps the old caret place while the caret steps back over the line break, so the region
    // between the two is just that break. The line above is changed too, hence its own check in
    // the condition.
    C_Cursor end(e.caret);
    e.caret.Left(1, true);
    Region(e.caret, end).Delete();
  }
  e.view.UpdateVRange(e.Viewing());
  e.view.RepaintLines(e.Viewing(), e.caret.LineNumber(), -1, false);
  e.ShowCaret();
}

// The counterpart of DeleteBackward, with the caret staying where it is. At the end of the last
// line nothing is deleted, and only the repainting below runs.
void DeleteForward(EditBuf& e) {
  if (e.HasSelection() && !e.SelectionEmpty()) {
    e.DeleteSelection(false);
  } else if (e.caret.Column() < e.caret.LineLength()) {
    e.caret.DeleteChar(true);
  } else if (e.caret.LineNumber() < e.LastLineNumber() && !e.Refused(e.caret.LineNumber() + 1)) {
    C_Cursor next(&e, e.caret.LineNumber() + 1, 0);
    Region(e.caret, next).Delete();
  }
  e.view.UpdateVRange(e.Viewing());
  e.view.RepaintLines(e.Viewing(), e.caret.LineNumber(), -1, false);
  e.ShowCaret();
}

void Vertical(EditBuf& e, bool down, bool repeating) {
  int32_t n = repeating ? RepeatStep(e) : 1;
  if (down)
    e.caret.DownClamped(n, e.options.sticky != 0);
  else
    e.caret.UpClamped(n, e.options.sticky != 0);
  e.caret.ClampColumn();
}

void Horizontal(EditBuf& e, bool right, bool word, bool repeating) {
  if (word) {
    // The word mode option chooses whether Ctrl+Left and Ctrl+Right move by the scanner's colour
    // elements or by words.
    if (e.options.wordMode)
      right ? e.caret.ElementRight() : e.caret.ElementLeft();
    else
      right ? e.caret.WordRight() : e.caret.WordLeft();
    return;
  }
  int32_t n = repeating ? RepeatStep(e) : 1;
  right ? e.caret.Right(n, true) : e.caret.Left(n, true);
}

void Page(EditBuf& e, bool down) {
  // One line less than the window shows, so a line of the old page stays in view; at least 1, so a
  // tiny window still moves.
  int32_t step = std::max(e.view.visibleLines - 1, 1);
  int32_t top = EditView::TopLine(e.scrolling.top);
  int32_t last = e.LastLineNumber();
  int32_t newTop = std::clamp(top + (down ? step : -step), 0, std::max(last - e.view.visibleLines + 1, 0));
  // The view is already at its limit, so the caret goes to the first or last line instead.
  if (newTop == top) {
    e.caret = down ? C_Cursor(&e, last, e.caret.Column()) : C_Cursor(&e, 0, e.caret.Column());
  } else {
    int32_t n = std::abs(newTop - top);
    down ? e.caret.DownClamped(n, e.options.sticky != 0) : e.caret.UpClamped(n, e.options.sticky != 0);
    e.view.Scroll(e.Viewing(), 0, newTop - top);
  }
  e.caret.ClampColumn();
}

bool IsNavigation(WPARAM key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_UP ||
         key == VK_RIGHT || key == VK_DOWN;
}

LRESULT Navigate(EditBuf& e, WPARAM key, LPARAM lParam) {
  bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
  // Bit 30 of lParam is set when the key was already down, which means auto-repeat.
  bool repeating = (lParam & (1 << 30)) != 0;
  if (!repeating)
    e.scrolling.repeat = 1;
  e.changes.undo->BreakMerge();
  // The anchor must be set before the caret moves, as it marks the end that stays; Reanchor at the
  // end of the function follows up once the caret has its new place.
  if (shift) {
    if (e.HasSelection())
      e.selection.state = EditBuf::kAnchored;
    else
      e.AnchorAt(e.caret);
  } else if (e.HasSelection()) {
    e.DropSelection();
  }
  if (ctrl && (key == VK_UP || key == VK_DOWN)) {
    BraceBlock(e, key == VK_DOWN);
  } else {
    switch (key) {
      case VK_UP: Vertical(e, false, repeating); break;
      case VK_DOWN: Vertical(e, true, repeating); break;
      case VK_LEFT: Horizontal(e, false, ctrl, repeating); break;
      case VK_RIGHT: Horizontal(e, true, ctrl, repeating); break;
      case VK_HOME: ctrl ? e.caret.ToFirstLine(true, false) : e.caret.ToLineStart(); break;
      case VK_END:
        // Ctrl+End goes to the last line first and then shares the step to the line's end with
        // plain End.
        if (ctrl)
          e.caret.ToLastLine(false, false);
        e.caret.ToLineEnd();
        break;
      case VK_PRIOR: Page(e, false); break;
      case VK_NEXT: Page(e, true); break;
      default: break;
    }
  }
  e.ShowCaret();
  if (shift && e.HasSelection())
    e.Reanchor();
  return 0;
}

// Keys are swallowed while the mouse is tracking. A case that returns 0 has used up the key; one
// that breaks, such as Z without Ctrl, passes it on to DefWindowProcW, and the letter itself comes
// later as WM_CHAR.
LRESULT KeyDown(EditBuf& e, WPARAM key, LPARAM lParam) {
  if (e.view.mouse.tracking)
    return 0;
  bool ctrl = Held(VK_CONTROL), shift = Held(VK_SHIFT);
  if (IsNavigation(key))
    return Navigate(e, key, lParam);
  switch (key) {
    case kKeyUndo:
      if (!ctrl)
        break;
      SendMessageW(e.hwnd, EM_UNDO, 0, 0);
      return 0;
    case kKeyCut:
      if (!ctrl)
        break;
      // On a line that refuses edits, cutting falls back to copying.
      SendMessageW(e.hwnd, MayEdit(e) ? WM_CUT : WM_COPY, 0, 0);
      return 0;
    case kKeyCopy:
      if (!ctrl)
        break;
      SendMessageW(e.hwnd, WM_COPY, 0, 0);
      return 0;
    case kKeyPaste:
      if (!ctrl)
        break;
      if (MayEdit(e))
        SendMessageW(e.hwnd, WM_PASTE, 0, 0);
      return 0;
    case VK_INSERT:
      if (ctrl)
        SendMessageW(e.hwnd, WM_COPY, 0, 0);
      else if (shift && MayEdit(e))
        SendMessageW(e.hwnd, WM_PASTE, 0, 0);
      return 0;
    case VK_DELETE:
      // Shift is tested before Ctrl, so Shift+Ctrl+Delete cuts as well.
      if (shift) {
        if (MayEdit(e))
          SendMessageW(e.hwnd, WM_CUT, 0, 0);
        return 0;
      }
      if (ctrl) {
        // The rest of the caret's line becomes the selection that the delete below takes.
        C_Cursor from(e.caret), to(e.caret);
        to.ToLineEnd();
        // At the line end nothing is selected: Delete then takes the line break.
        if (to.Column() > from.Column())
          e.SelectRange(from, to);
        else
          e.DropSelection();
        e.view.PlaceCaret(e.Viewing());
      }
      if (MayEdit(e)) {
        UndoGroup step(e.changes.undo.get());
        DeleteForward(e);
      }
      return 0;
    case VK_BACK:
      if (MayEdit(e)) {
        UndoGroup step(e.changes.undo.get());
        DeleteBackward(e, ctrl);
      }
      return 0;
    case VK_RETURN:
      // The line is split here, on the key; Char ignores the carriage return that follows.
      if (MayEdit(e))
        e.SplitAtCaret();
      return 0;
    case VK_SPACE:
      // The space itself is typed by the later WM_CHAR. Breaking the merge beforehand keeps it out
      // of the undo step of the text typed before it.
      if (MayEdit(e))
        e.changes.undo->BreakMerge();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(e.hwnd, WM_KEYDOWN, key, lParam);
}

// Character codes that equal the virtual keys that never edit: no edit check for them.
bool SkipsCheck(WPARAM code) {
  // Escape has the same value, 27, as key and as character. It has to pass unchecked so that it
  // can drop the selection on a line that refuses edits.
  return code == VK_SHIFT || code == VK_CONTROL || code == VK_PAUSE || code == VK_CAPITAL || code == VK_ESCAPE ||
         code == VK_NUMLOCK || code == VK_SCROLL;
}

LRESULT Char(EditBuf& e, WPARAM code, LPARAM) {
  if (code == 0)
    return 0;
  bool ctrl = Held(VK_CONTROL), alt = Held(VK_MENU), shift = Held(VK_SHIFT);
  // Tested before the edit check because a jump only moves the caret, so it also works on lines
  // that refuse edits.
  if (ctrl && (code == kCharCtrlBracket || code == kCharCtrlB)) {
    if (e.MatchBracket())
      e.ShowCaret();
    else
      Beep();
    return 0;
  }
  if (e.view.mouse.tracking)
    return 0;
  if (!SkipsCheck(code) && !MayEdit(e))
    return 0;
  // Ctrl alone produces control characters, not text. Ctrl with Alt is let through because Windows
  // reports AltGr as both keys.
  if (ctrl && !alt)
    return 0;
  switch (code) {
    case u'\t': {
      Location start, end;
      // A selection within one line does not count here: Tab then goes on to TypeCharacter like
      // any other character.
      bool lines = e.SelectionBounds(start, end) && start.LineNumber() != end.LineNumber();
      if (lines) {
        SendMessageW(e.hwnd, shift ? wedit::WEM_OUTDENTSELECTION : wedit::WEM_INDENTSELECTION, 0, 0);
        return 0;
      }
      if (shift) {
        e.caret.BackTab(TabWidthOf(&e));
        e.ShowCaret();
        return 0;
      }
      break;
    }
    case kCharEscape:
      e.selection.dragging = false;
      e.view.mouse.tracking = false;
      e.DropSelection();
      e.view.RedrawAll(e.Viewing());
      return 0;
    // KeyDown has already done the work of both keys, so typing their characters here would act a
    // second time. Ctrl+Backspace arrives as 127 and is stopped by the Ctrl test above.
    case kCharBackspace:
    case kCharReturn:
      return 0;
    default:
      break;
  }
  e.TypeCharacter(static_cast<char16_t>(code));
  return 0;
}

// MessageGroup keeps only a pointer to this table, so the table must have static storage.
const MessageEntry kEntries[] = {
    {WM_KEYDOWN, KeyDown},
    {WM_CHAR, Char},
};

}  // namespace

MessageGroup KeyboardMessages() { return Group(kEntries); }

}  // namespace zv
