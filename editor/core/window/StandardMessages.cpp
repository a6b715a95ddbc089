// Window messages and the subset of the Windows edit-control messages that the editor honours.
#include <algorithm>
#include <string_view>

#include "EditBuf.h"
#include "MessageTable.h"
#include "Module.h"
#include "text/C_Line.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv {

namespace {

// Callers that know the standard edit control can drive the editor through these handlers, which
// translate its character offsets into line and column cursors and back. Painting, scrolling and
// the system caret are passed on to e.view, while changes of text go through EditBuf so that the
// host can refuse them first. Text arrives as a pointer in LPARAM; a null pointer is treated as
// empty text by the handlers that use it.
const char16_t* TextArg(LPARAM lParam) { return reinterpret_cast<const char16_t*>(lParam); }

Region WholeText(EditBuf& e) {
  C_Cursor start(&e, 0, 0);
  // Line -1 with column -1 stands for the end of the text.
  C_Cursor end(&e, -1, -1);
  return Region(start, end);
}

// Replaces the selection by the text (the way WEM_REPLACE does with no options), or inserts
// it at the caret, within one undo group.
void ReplaceSelection(EditBuf& e, std::u16string_view text) {
  {
    UndoGroup step(e.changes.undo.get());
    // A selection that exists but is empty has nothing to replace; it is dropped and the text goes
    // in at the caret.
    if (e.HasSelection() && !e.SelectionEmpty()) {
      e.ReplaceSelectedText(text, !e.options.trustHostEdits);
    } else {
      e.DropSelection();
      e.InsertAtCaret(text);
    }
  }
  e.ShowCaret();
  e.view.RedrawAll(e.Viewing());
}

// EM_GETSEL answers 16-bit offsets packed into the result; beyond 65535 the packed answer is
// -1, as the standard control gives it, and the out values still carry the full offsets.
LRESULT GetSel(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  int32_t start = 0, end = 0;
  Location a, b;
  if (e.SelectionBounds(a, b)) {
    start = C_Cursor(a).Offset();
    end = C_Cursor(b).Offset();
  } else {
    // With no selection both offsets are the caret's, as an edit control reports an empty
    // selection.
    start = end = e.caret.Offset();
  }
  if (auto* out = reinterpret_cast<DWORD*>(wParam))
    *out = static_cast<DWORD>(start);
  if (auto* out = reinterpret_cast<DWORD*>(lParam))
    *out = static_cast<DWORD>(end);
  if (start > 0xFFFF || end > 0xFFFF)
    return -1;
  // The start is in the low word and the end in the high word: 5 and 9 give 0x00090005.
  return MAKELRESULT(start, end);
}

LRESULT SetSel(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  auto start = static_cast<int32_t>(wParam);
  auto end = static_cast<int32_t>(lParam);
  // A start of -1 removes the selection and leaves the caret alone, whatever the end is.
  if (start == -1) {
    if (e.HasSelection())
      e.DropSelection();
    return 1;
  }
  C_Cursor from(&e, 0, 0), to(&e, 0, 0);
  from.SetOffset(std::max(start, 0));
  // An end of -1 reaches to the end of the text, so 0 and -1 select everything.
  if (end == -1)
    to = C_Cursor(&e, -1, -1);
  else
    to.SetOffset(std::max(end, 0));
  // Being after in either direction means that the two places differ. Reversed offsets are
  // swapped, so 9 and 5 select the same text as 5 and 9; equal ones select nothing and just move
  // the caret.
  if (to.IsAfter(from) || from.IsAfter(to)) {
    if (from.IsAfter(to))
      std::swap(from, to);
    e.SelectRange(from, to);
  } else {
    e.DropSelection();
    e.caret.CopyFrom(from);
  }
  e.changes.undo->BreakMerge();
  e.view.PlaceCaret(e.Viewing());
  return 1;
}

LRESULT GetLine(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  const C_Line* line = e.LineAt(static_cast<int32_t>(wParam));
  auto* buffer = reinterpret_cast<char16_t*>(lParam);
  if (!line || !buffer)
    return 0;
  // By the rules of EM_GETLINE the first 16 bits of the buffer hold its capacity in characters.
  // They must be read before the copy overwrites them.
  int32_t capacity = static_cast<uint16_t>(buffer[0]);
  int32_t n = std::min(capacity, line->Length());
  // No terminator is added; the caller has to use the returned count. With a capacity of 10 and a
  // line of 25 characters, 10 are copied and 10 is returned.
  std::copy_n(line->Text(), n, buffer);
  return n;
}

LRESULT GetText(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  // WPARAM is 64 bits wide in a 64-bit process, so it is limited before the cast; a huge size
  // would otherwise be cut or turn negative.
  auto capacity = static_cast<int32_t>(std::min<WPARAM>(wParam, INT32_MAX));
  auto* buffer = reinterpret_cast<char16_t*>(lParam);
  if (capacity <= 0 || !buffer)
    return 0;
  return WholeText(e).CopyText(buffer, capacity);
}

LRESULT SetText(EditBuf& e, WPARAM, LPARAM lParam) {
  // The host is asked about the caret's line, although the whole text is going to be replaced.
  if (e.HostRefused(e.caret.LineNumber()))
    return 0;
  // Replacing the whole text this way must not alter the modified state, so the flag is saved here
  // and put back after ShowNewText, the last step that could change it.
  int32_t wasModified = e.changes.modified;
  const char16_t* text = TextArg(lParam);
  e.ReplaceText(text ? std::u16string_view(text) : std::u16string_view());
  e.ShowNewText();
  e.changes.modified = wasModified;
  return 0;
}

LRESULT ReplaceSel(EditBuf& e, WPARAM, LPARAM lParam) {
  const char16_t* text = TextArg(lParam);
  if (e.HostRefused(e.caret.LineNumber()))
    return 0;
  // Null text acts as empty text, which deletes a non-empty selection.
  ReplaceSelection(e, text ? std::u16string_view(text) : std::u16string_view());
  return 0;
}

// Serves the edit-control messages that have no effect here. A caller's rectangle passed with
// EM_GETRECT is not filled in.
LRESULT Nothing(EditBuf&, WPARAM, LPARAM) { return 0; }

const MessageEntry kEntries[] = {
    {WM_SETFOCUS,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       // Windows has one caret per message queue, so it is created when the focus arrives and
       // destroyed when it leaves.
       e.view.CreateCaretNow();
       e.view.PlaceCaret(e.Viewing());
       return 0;
     }},
    {WM_KILLFOCUS,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       DestroyCaret();
       // The view's own record has to follow the destroyed caret.
       e.view.caret.shown = false;
       return 0;
     }},
    {WM_SETFONT,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT {
       e.view.SetFont(e.Viewing(), reinterpret_cast<HFONT>(wParam), false);
       // The low word of LPARAM is the redraw flag. Without it the font is set, but the width is
       // not recomputed and nothing is redrawn here.
       if (LOWORD(lParam)) {
         e.RecomputeWidth();
         e.view.RedrawAll(e.Viewing());
       }
       return 0;
     }},
    {WM_GETFONT, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return reinterpret_cast<LRESULT>(e.view.font); }},
    {WM_SIZE,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       // The new client size has to be in the view before the width and the vertical range are
       // worked out from it.
       e.view.Resize(LOWORD(lParam), HIWORD(lParam));
       e.WidthChanged();
       e.view.UpdateVRange(e.Viewing());
       return 0;
     }},
    {WM_PAINT,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.view.Paint(e.Painting());
       return 0;
     }},
    {WM_PRINTCLIENT,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.view.PrintClient(reinterpret_cast<HDC>(wParam), e.Painting());
       return 0;
     }},
    {WM_ERASEBKGND, [](EditBuf&, WPARAM, LPARAM) -> LRESULT { return 1; }},
    {WM_ENABLE,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       InvalidateRect(e.hwnd, nullptr, FALSE);
       return 1;
     }},
    {WM_SYSCOLORCHANGE,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       // The default colours are fetched anew before the repaint that will use them.
       e.colorer.RefreshDefaultColours();
       InvalidateRect(e.hwnd, nullptr, FALSE);
       return 1;
     }},
    {WM_GETDLGCODE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.options.dlgCode; }},
    {WM_GETTEXTLENGTH, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return C_Cursor(&e, -1, -1).Offset(); }},
    {WM_GETTEXT, GetText},
    {WM_SETTEXT, SetText},
    {WM_MOUSEACTIVATE,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT {
       // Remains set until ButtonDown clears it or a new window resets it, so code that runs in
       // between can tell that the mouse caused the activation.
       Module::activatedByMouse = true;
       // MA_NOACTIVATE leaves the focus where it is but still lets the click through to the
       // window.
       if (e.view.mouse.noActivate && GetFocus() != e.hwnd)
         return MA_NOACTIVATE;
       // The default procedure offers the message to the parent window; its answer is not used.
       DefWindowProcW(e.hwnd, WM_MOUSEACTIVATE, wParam, lParam);
       SetFocus(e.hwnd);
       return MA_ACTIVATE;
     }},
    {WM_SETCURSOR,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT {
       // Borders and scroll bars keep their standard cursors.
       if (LOWORD(lParam) != HTCLIENT)
         return DefWindowProcW(e.hwnd, WM_SETCURSOR, wParam, lParam);
       // This is the shape that the last mouse movement chose; without it the class cursor could
       // replace it.
       SetCursor(Module::CurrentCursor());
       return 0;
     }},
    {WM_INPUTLANGCHANGE,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.view.PlaceCaret(e.Viewing());
       return 0;
     }},
    {WM_VSCROLL,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       // The low word is the scroll code and the high word the thumb position, which has just 16
       // bits.
       e.view.VScroll(e.Viewing(), LOWORD(wParam), HIWORD(wParam));
       return 0;
     }},
    {WM_HSCROLL,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.view.HScroll(e.Viewing(), LOWORD(wParam), HIWORD(wParam));
       return 0;
     }},
    // Edit-control messages.
    {EM_GETSEL, GetSel},
    {EM_SETSEL, SetSel},
    {EM_REPLACESEL, ReplaceSel},
    {EM_GETLINE, GetLine},
    {EM_GETLINECOUNT, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.LineCount(); }},
    {EM_LINEINDEX, [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return e.OffsetOfLine(static_cast<int32_t>(wParam)); }},
    {EM_LINEFROMCHAR,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return e.LineFromOffset(static_cast<int32_t>(wParam)); }},
    {EM_LINELENGTH, [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return e.LineLengthAt(static_cast<int32_t>(wParam)); }},
    {EM_LINESCROLL,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT {
       // WPARAM counts columns and LPARAM lines; both are signed, so negative values scroll left
       // and up.
       e.view.Scroll(e.Viewing(), static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
       return 1;
     }},
    {EM_SCROLLCARET,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.ShowCaret();
       return 0;
     }},
    {EM_GETFIRSTVISIBLELINE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return EditView::TopLine(e.scrolling.top); }},
    {EM_GETMODIFY, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.changes.modified; }},
    {EM_SETMODIFY,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.SetModified(wParam ? 1 : 0, false);
       return 0;
     }},
    {EM_SETREADONLY,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       // Nonzero values are stored as 1.
       e.options.readOnly = wParam ? 1 : 0;
       return 0;
     }},
    {EM_CANUNDO, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.changes.undo->UndoCount(); }},
    {EM_UNDO,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.UndoSteps(false);
       return 0;
     }},
    {EM_EMPTYUNDOBUFFER,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.changes.undo->Clear();
       return 0;
     }},
    {EM_GETRECT, Nothing},
    {EM_SETRECT, Nothing},
    {EM_SETRECTNP, Nothing},
    {EM_SETHANDLE, Nothing},
    {EM_GETHANDLE, Nothing},
    {EM_LIMITTEXT, Nothing},
    {EM_FMTLINES, Nothing},
    {EM_SETTABSTOPS, Nothing},
    {EM_SETPASSWORDCHAR, Nothing},
    {EM_SETWORDBREAKPROC, Nothing},
};

}  // namespace

MessageGroup StandardMessages() { return Group(kEntries); }

}  // namespace zv
