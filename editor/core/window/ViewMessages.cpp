// Private messages for the view, colours and styles, options and the plug-in bindings.
#include <algorithm>
#include <string>

#include "DeferredPostQueue.h"
#include "EditBuf.h"
#include "FileDialogs.h"
#include "MessageTable.h"
#include "text/C_Line.h"

namespace zv {

namespace {

// Handlers here turn window messages into changes or reads of one EditBuf. The kEntries table
// pairs each message number with a function or captureless lambda, and ViewMessages hands that
// table to the dispatcher, which merges it with the other groups, sorts it and calls the entry it
// finds. Setters write to the view, colorer, indenter, options or notices of the EditBuf; changes
// of colour, scanner, tab width or tab scale then finish in Redraw. Getters return a plain value
// or fill a record that the sender addressed through lParam, which RecordArg casts without
// checking, so a handler must test it for null.
template <typename Record>
Record* RecordArg(LPARAM lParam) {
  return reinterpret_cast<Record*>(lParam);
}

// A null pointer and an empty string both come out as an empty name, so Bind cannot tell them
// apart. The text is copied, and the sender's buffer need not outlive the message.
std::wstring NameArg(LPARAM lParam) {
  auto* name = reinterpret_cast<const wchar_t*>(lParam);
  return name ? std::wstring(name) : std::wstring();
}

// The element widths are dropped before the repaint, so that drawing cannot pick up widths
// measured under the previous settings. WEM_REFRESH repaints without this step.
void Redraw(EditBuf& e) {
  e.ForgetElementWidths();
  e.view.RedrawAll(e.Viewing());
}

// The text flag selects which half of the style record is changed, the text colour or the
// background. A null record or a style number without a mutable record returns before Redraw, and
// the result is 0 either way, so the sender cannot see the difference. The colour is stored even
// when the default flag is set, but GetStyleColour then reports the view's colour instead.
LRESULT SetStyleColour(EditBuf& e, WPARAM wParam, LPARAM lParam, bool text) {
  auto* setting = RecordArg<wedit::ColorSetting>(lParam);
  wedit::StyleRecord* style = e.colorer.MutableStyle(static_cast<int32_t>(wParam));
  if (!setting || !style)
    return 0;
  (text ? style->textIsDefault : style->backIsDefault) = setting->useDefault ? 1 : 0;
  (text ? style->textColor : style->backColor) = setting->color;
  Redraw(e);
  return 0;
}

LRESULT GetStyleColour(EditBuf& e, WPARAM wParam, LPARAM lParam, bool text) {
  auto* out = RecordArg<wedit::ColorSetting>(lParam);
  if (!out)
    return 0;
  auto number = static_cast<int32_t>(wParam);
  const wedit::StyleRecord& style = e.colorer.Style(number);
  bool known = number >= 0 && number < e.colorer.StyleCount();
  // A number outside 0 to StyleCount() - 1 is answered as a default style. Asking for the text
  // colour of style -1, which GetElementAt reports when nothing matches, gives useDefault 1 and
  // the view's text colour.
  bool useDefault = !known || (text ? style.textIsDefault : style.backIsDefault);
  out->useDefault = useDefault ? 1 : 0;
  out->color = useDefault ? (text ? e.view.TextColour() : e.view.BackColour()) : (text ? style.textColor : style.backColor);
  return 0;
}

// The target is the view's background or text setting, passed by reference so that both messages
// share this code. A null record leaves the setting alone but still repaints. The flag is reduced
// to 0 or 1 because GetWindowColour copies it out unchanged.
LRESULT SetWindowColour(EditBuf& e, LPARAM lParam, wedit::ColorSetting& target) {
  if (auto* setting = RecordArg<wedit::ColorSetting>(lParam))
    target = {setting->useDefault ? 1 : 0, setting->color};
  Redraw(e);
  return 0;
}

// The sender gets a usable colour in both cases: the stored one, or the system colour passed as
// resolved when the default flag is set. The flag is returned too, so the two cases remain
// distinguishable.
LRESULT GetWindowColour(LPARAM lParam, const wedit::ColorSetting& source, COLORREF resolved) {
  if (auto* out = RecordArg<wedit::ColorSetting>(lParam))
    *out = {source.useDefault, source.useDefault ? resolved : source.color};
  return 0;
}

LRESULT GetElementAt(EditBuf& e, WPARAM, LPARAM lParam) {
  auto* query = RecordArg<wedit::ElementQuery>(lParam);
  if (!query)
    return 0;
  // The miss result is written before any lookup, so an unknown line or a column beyond the last
  // element leaves style -1 and both lengths 0.
  query->style = -1;
  query->length = query->length2 = 0;
  C_Line* line = e.LineAt(query->line);
  if (!line)
    return 0;
  // Elements may not exist yet for a line that has not been coloured. Colouring it now is what
  // allows the list to be dereferenced below.
  if (!line->Elements())
    e.ColourLine(*line, true);
  const ElementList& elements = *line->Elements();
  // Ranges are half open: an element with Start 4 and End 7 matches columns 4, 5 and 6, while
  // column 7 belongs to whatever follows. The first match ends the search.
  for (size_t i = 0; i < elements.size(); ++i)
    if (query->column >= elements.Start(i) && query->column < elements.End(i)) {
      query->style = elements[i].style;
      query->length = query->length2 = elements[i].length;
      break;
    }
  return 0;
}

LRESULT GetStyleName(EditBuf& e, WPARAM wParam, LPARAM lParam) {
  const wedit::StyleRecord& style = e.colorer.Style(static_cast<int32_t>(wParam));
  const char16_t* end = std::find(style.name, style.name + 80, u'\0');
  // The name field is treated as 80 units that may lack a terminator. With all 80 filled, find
  // returns the end, the length is cut from 80 to 79, and the terminator lands in buffer[79]. The
  // sender's buffer therefore needs room for up to 80 units, as no capacity is passed. A null
  // buffer just asks for the length.
  auto length = static_cast<int32_t>(std::min<ptrdiff_t>(end - style.name, 79));
  if (auto* buffer = reinterpret_cast<char16_t*>(lParam)) {
    std::copy_n(style.name, length, buffer);
    buffer[length] = u'\0';
  }
  return length;
}

LRESULT ReindentLine(EditBuf& e, WPARAM, LPARAM lParam) {
  auto line = static_cast<int32_t>(lParam);
  if (!e.LineAt(line))
    return 0;
  // The edit check here is made only while host edits are trusted, the opposite of the other
  // host messages: a trusting host re-indents as the user's proxy, an untrusting one as itself.
  if (e.options.trustHostEdits && e.Refused(line))
    return 0;
  C_Cursor at(&e, line, -1);
  // The line is repainted only when Apply reports a change; the message itself returns 0 in every
  // case.
  if (e.indenter.Apply(e.Indenting(), at, true))
    e.view.RepaintLines(e.Viewing(), line, line, false);
  return 0;
}

LRESULT SetTabWidth(EditBuf& e, WPARAM wParam, LPARAM) {
  auto width = static_cast<int32_t>(wParam);
  // Zero, negative and unchanged widths stop here, which also spares a full recompute and repaint
  // when a host sends the same value again.
  if (width <= 0 || width == e.options.tabWidth)
    return 0;
  e.options.tabWidth = width;
  // While redrawing is switched off, the width is not recomputed here; widthPending records that
  // the work is still owed.
  if (e.view.redraw)
    e.RecomputeWidth();
  else
    e.view.widthPending = true;
  Redraw(e);
  return 0;
}

LRESULT AutoScroll(EditBuf& e, WPARAM, LPARAM) {
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(e.hwnd, &point);
  // The bands at the top and bottom are 6 pixels high. With a client height of 200, y from 194 up
  // scrolls down one line, y below 6 scrolls up one, and anything between does nothing. Points
  // outside the window count too, since y may be negative or beyond the height. The bottom is
  // tested first, so it wins where the bands overlap in a very low window.
  int32_t lines = point.y >= e.view.clientHeight - 6 ? 1 : point.y < 6 ? -1 : 0;
  // Painting at once makes each step visible even if further messages keep the queue busy; it is
  // skipped when Scroll reports no movement.
  if (lines && e.view.Scroll(e.Viewing(), 0, lines))
    UpdateWindow(e.hwnd);
  return 0;
}

// Shared by the on/off setters that take their flag in wParam. Any nonzero value is stored as 1 or
// true, and nothing is repainted.
template <typename T>
LRESULT Set(T& field, WPARAM wParam) {
  field = static_cast<T>(wParam != 0);
  return 0;
}

// Order within the table does not matter, because the dispatcher sorts by message number. Each
// number must occur once across all groups, as the lookup stops at a single entry. The EditBuf
// reference is valid on entry: the window procedure handles a missing one before it dispatches.
const MessageEntry kEntries[] = {
    // View.
    {wedit::WEM_SETREDRAW,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       // The flag travels in lParam here, unlike the switches that go through Set.
       e.SetRedraw(lParam != 0);
       return 0;
     }},
    {wedit::WEM_SCROLL,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT {
       e.view.Scroll(e.Viewing(), static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
       return 0;
     }},
    {wedit::WEM_SHOWLINE,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       if (auto* request = RecordArg<wedit::ShowLineRequest>(lParam))
         e.view.ShowLine(e.Viewing(), request->line, request->above, request->below);
       return 0;
     }},
    {wedit::WEM_CHOOSEFONT,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       ShowFontDialog(e);
       return 0;
     }},
    {wedit::WEM_SETNOACTIVATE, [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return Set(e.view.mouse.noActivate, wParam); }},
    {wedit::WEM_GETNOACTIVATE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.view.mouse.noActivate ? 1 : 0; }},
    {wedit::WEM_GETFIRSTVISIBLELINE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return EditView::TopLine(e.scrolling.top); }},
    {wedit::WEM_SETMARGINWIDTH,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.view.SetMarginWidth(e.Viewing(), static_cast<int32_t>(wParam));
       return 0;
     }},
    {wedit::WEM_GETMARGINWIDTH, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.view.margin.width; }},
    {wedit::WEM_SETMARGINREPAINT,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       if (auto* record = RecordArg<wedit::MarginRepaint>(lParam)) {
         e.view.margin.repaintOnEdit = record->onEdit != 0;
         e.view.margin.repaintOnRecolour = record->onRecolour != 0;
       }
       return 0;
     }},
    {wedit::WEM_GETMARGINREPAINT,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       if (auto* record = RecordArg<wedit::MarginRepaint>(lParam))
         *record = {e.view.margin.repaintOnEdit ? 1 : 0, e.view.margin.repaintOnRecolour ? 1 : 0};
       return 0;
     }},
    {wedit::WEM_PRINTLINES,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* request = RecordArg<wedit::PrintRequest>(lParam);
       // A missing request answers -1, not the 0 that the other record handlers return for null.
       return request ? e.view.PrintLines(e, *request) : -1;
     }},
    {wedit::WEM_SETTABSCALE,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       if (wParam != 0) {
         e.view.SetTabScale(e, static_cast<int32_t>(wParam));
         Redraw(e);
       }
       return 0;
     }},
    {wedit::WEM_GETTABSCALE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.view.tabScale; }},
    {wedit::WEM_REFRESH,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.view.UpdateHRange(e.Viewing());
       e.view.RedrawAll(e.Viewing());
       return 0;
     }},
    {wedit::WEM_SETMARGINFILL, [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return Set(e.view.margin.fill, wParam); }},
    {wedit::WEM_GETMARGINFILL, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.view.margin.fill ? 1 : 0; }},
    {wedit::WEM_AUTOSCROLL, AutoScroll},
    // Colours and styles.
    {wedit::WEM_SETSCANNER,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       // The result is kept because the repaint comes before the return, and the repaint happens
       // whatever Bind answered.
       LRESULT bound = e.colorer.Bind(NameArg(lParam), e.view.redraw);
       Redraw(e);
       return bound;
     }},
    {wedit::WEM_GETSTYLECOUNT, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.colorer.StyleCount(); }},
    {wedit::WEM_GETELEMENTAT, GetElementAt},
    {wedit::WEM_SETSTYLETEXTCOLOR,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT { return SetStyleColour(e, wParam, lParam, true); }},
    {wedit::WEM_SETSTYLEBKCOLOR,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT { return SetStyleColour(e, wParam, lParam, false); }},
    {wedit::WEM_GETSTYLETEXTCOLOR,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT { return GetStyleColour(e, wParam, lParam, true); }},
    {wedit::WEM_GETSTYLEBKCOLOR,
     [](EditBuf& e, WPARAM wParam, LPARAM lParam) -> LRESULT { return GetStyleColour(e, wParam, lParam, false); }},
    {wedit::WEM_SETBKCOLOR,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT { return SetWindowColour(e, lParam, e.view.background); }},
    {wedit::WEM_GETBKCOLOR,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       return GetWindowColour(lParam, e.view.background, GetSysColor(COLOR_WINDOW));
     }},
    {wedit::WEM_GETSTYLENAME, GetStyleName},
    {wedit::WEM_GETTEXTCOLOR,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       return GetWindowColour(lParam, e.view.text, GetSysColor(COLOR_WINDOWTEXT));
     }},
    {wedit::WEM_SETTEXTCOLOR,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT { return SetWindowColour(e, lParam, e.view.text); }},
    {wedit::WEM_RECOLORNOW,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.ContinueColouring(true);
       return 0;
     }},
    {wedit::WEM_SETHOSTLINESTYLES,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return Set(e.options.hostLineStyles, wParam); }},
    {wedit::WEM_CONTINUERECOLOR,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.ContinueColouring(false);
       return 0;
     }},
    // Options and bindings.
    {wedit::WEM_SETNOTIFY,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       auto* record = RecordArg<wedit::NotifyRegistration>(lParam);
       e.notices.callback = record ? record->callback : nullptr;
       // The user value is kept only together with a callback. Sending a null record or a null
       // callback unregisters and clears both fields.
       e.notices.callbackUser = record && record->callback ? record->user : 0;
       return 0;
     }},
    {wedit::WEM_SETINDENTER,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT { return e.indenter.Bind(NameArg(lParam)); }},
    {wedit::WEM_REINDENTLINE, ReindentLine},
    {wedit::WEM_SETDLGCODE,
     [](EditBuf& e, WPARAM, LPARAM lParam) -> LRESULT {
       e.options.dlgCode = static_cast<int32_t>(lParam);
       return 0;
     }},
    {wedit::WEM_GETDLGCODE, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.options.dlgCode; }},
    {wedit::WEM_CANPASTE,
     [](EditBuf&, WPARAM, LPARAM) -> LRESULT {
       // Windows converts between its text formats on request, so ANSI text on the clipboard also
       // satisfies this test. Read-only state and line protection are not considered.
       return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_OEMTEXT) ? 1 : 0;
     }},
    {wedit::WEM_SETTABWIDTH, SetTabWidth},
    {wedit::WEM_GETTABWIDTH, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.options.tabWidth; }},
    {wedit::WEM_SETINDENTUNIT,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       if (static_cast<int32_t>(wParam) > 0)
         e.options.indentUnit = static_cast<int32_t>(wParam);
       return 0;
     }},
    {wedit::WEM_GETINDENTUNIT, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.options.indentUnit; }},
    {wedit::WEM_SETEXPANDTABS,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT {
       e.options.expandTabs = wParam ? 1 : 0;
       // This setter returns the value now in force, whereas the neighbouring ones return 0.
       return e.options.expandTabs;
     }},
    {wedit::WEM_GETEXPANDTABS, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.options.expandTabs; }},
    {wedit::WEM_SETSELCLICKNOTIFY,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return Set(e.view.mouse.selClickNotify, wParam); }},
    {wedit::WEM_GETSELCLICKNOTIFY, [](EditBuf& e, WPARAM, LPARAM) -> LRESULT { return e.view.mouse.selClickNotify ? 1 : 0; }},
    {wedit::WEM_SETLINEPROTECTION,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return Set(e.options.lineProtection, wParam); }},
    {wedit::WEM_SETATTRNOTIFY, [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return Set(e.notices.attrNotify, wParam); }},
    {wedit::WEM_SETTRUSTHOSTEDITS,
     [](EditBuf& e, WPARAM wParam, LPARAM) -> LRESULT { return Set(e.options.trustHostEdits, wParam); }},
    {wedit::WEM_FLUSHNOTIFY,
     [](EditBuf& e, WPARAM, LPARAM) -> LRESULT {
       e.Flush();
       return 0;
     }},
};

}  // namespace

// The group refers to the static table, which lives as long as the module; the dispatcher copies
// the entries on first use.
MessageGroup ViewMessages() { return Group(kEntries); }

}  // namespace zv
