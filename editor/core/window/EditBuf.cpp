/*
 * Ties the text store to its window: edits from keys, mouse and host pass through here to the
 * caret, a region or the buffer, with undo records prepared around them. The store reports back
 * through TextChanged, which marks the text modified and rescans the changed lines. The view and
 * the colourer hold no link to this state; they get it through the source and context objects
 * built here for a call. Caret moves and changes are gathered as pending flags that Flush
 * delivers, while other notifications reach the host at once. Turning redraw off postpones much of
 * this work, and SetRedraw catches up.
 */
#include "EditBuf.h"

#include <algorithm>
#include <optional>

#include "DeferredPostQueue.h"
#include "LineScan.h"
#include "text/Undo.h"
#include "text/C_Line.h"
#include "text/ChangeScope.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv {

EditBuf::EditBuf(HWND window)
    : Buffer(static_cast<EditOwner*>(this)),
      hwnd(window),
      colorer(window, *this),
      caret(this, 0, 0),
      scrolling(this),
      changes(this),
      search(std::make_unique<TextSearch>(*this, *this)) {
  ShowScrollBar(window, SB_BOTH, TRUE);
  // The view comes last because Viewing refers to the caret, the scrolling state and the
  // selection, and placing the caret already raises a notification through this object.
  view.Initialise(Viewing(), window);
}

EditBuf::~EditBuf() {
  // The blocks go while the window object is whole: releasing them reports line attributes.
  search.reset();
  // The groups were opened on the undo history, so they go before it.
  changes.hostGroups.clear();
  changes.undo.reset();
  ReleaseBlocks();
}

int32_t EditBuf::CallHost(int32_t code, intptr_t argument) {
  return notices.callback ? notices.callback(code, argument, notices.callbackUser) : 0;
}

// Changes and caret moves are merely noted here and answered with 0. Other codes call the host at
// once and return its answer, except that the attribute join and split codes are dropped while
// attrNotify is off. WEN_ATTRRELEASED is not subject to that switch.
int32_t EditBuf::Notify(int32_t code, intptr_t argument) {
  switch (code) {
    case wedit::WEN_CHANGED:
      notices.pendingChanged = true;
      QueueFlush();
      return 0;
    case wedit::WEN_CARETMOVED:
      notices.pendingCaretMoved = true;
      QueueFlush();
      return 0;
    case wedit::WEN_ATTRSPLITMID:
    case wedit::WEN_ATTRJOIN:
    case wedit::WEN_ATTRSPLIT:
      if (!notices.attrNotify)
        return 0;
      break;
    default:
      break;
  }
  return CallHost(code, argument);
}

void EditBuf::QueueFlush() {
  // One queued message serves whatever becomes pending before it arrives. With redraw off the
  // flags simply stay set, and SetRedraw queues the flush when it turns redraw on.
  if (!view.redraw || notices.flushQueued)
    return;
  notices.flushQueued = true;
  DeferredPostQueue::Instance().Enqueue(hwnd, wedit::WEM_FLUSHNOTIFY, 0, 0);
}

void EditBuf::Flush() {
  if (notices.pendingChanged) {
    notices.pendingChanged = false;
    // If the modified flag was cleared between the edit and this flush, the change is not
    // announced.
    if (changes.modified) {
      if (HWND parent = GetParent(hwnd)) {
        auto id = static_cast<WORD>(GetWindowLongPtrW(hwnd, GWLP_ID));
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(hwnd));
      }
      CallHost(wedit::WEN_CHANGED, 0);
    }
  }
  if (notices.pendingCaretMoved) {
    notices.pendingCaretMoved = false;
    CallHost(wedit::WEN_CARETMOVED, 0);
  }
  notices.flushQueued = false;
}

// Any nonzero value is stored as 1. Clearing the flag announces nothing, whatever announce says.
void EditBuf::SetModified(int32_t value, bool announce) {
  changes.modified = value ? 1 : 0;
  if (value && announce) {
    notices.pendingChanged = true;
    QueueFlush();
  }
}

// Read-only refuses without asking the host. Otherwise the host is asked only when line protection
// is on, and the edit is allowed when there is no callback or it answers 0.
bool EditBuf::Refused(int32_t line) {
  if (!options.readOnly) {
    if (!options.lineProtection)
      return false;
    const C_Line* text = LineAt(line);
    // The record lives on the stack, so it is valid only during the call. A line that does not
    // exist is reported with attribute 0.
    wedit::ProtectedRecord record{line, text ? text->Attribute() : 0};
    if (!notices.callback || CallHost(wedit::WEN_QUERYPROTECTED, reinterpret_cast<intptr_t>(&record)) == 0)
      return false;
  }
  CallHost(wedit::WEN_EDITREFUSED, 0);
  if (options.beepOnRefusal)
    MessageBeep(static_cast<UINT>(-1));
  return true;
}

bool EditBuf::RefusedLines(int32_t first, int32_t last) {
  for (int32_t line = std::min(first, last); line <= std::max(first, last); ++line)
    if (Refused(line))
      return true;
  return false;
}

void EditBuf::AnchorAt(const C_Cursor& at) {
  selection.anchor.Set(at);
  selection.state = kAnchored;
  selection.dragging = false;
  CallHost(wedit::WEN_SELCHANGED, 0);
  view.UpdateHighlight(Viewing());
}

void EditBuf::FixEndAt(const C_Cursor& at) {
  selection.end.Set(at);
  selection.state = kFixed;
  CallHost(wedit::WEN_SELCHANGED, 0);
  view.UpdateHighlight(Viewing());
}

void EditBuf::DropSelection() {
  if (selection.state != kNoSelection) {
    selection.state = kNoSelection;
    CallHost(wedit::WEN_SELCHANGED, 0);
  }
  view.UpdateHighlight(Viewing());
}

// Keeps the old anchor and lets the other end follow the caret again, even if the selection had
// been fixed.
void EditBuf::Reanchor() {
  selection.state = kAnchored;
  CallHost(wedit::WEN_SELCHANGED, 0);
  view.UpdateHighlight(Viewing());
}

// Succeeds for an empty selection too, with start and end at the same place; callers that need
// text test for that themselves.
bool EditBuf::SelectionBounds(Location& start, Location& end) {
  if (selection.state == kNoSelection || !selection.anchor.Buf())
    return false;
  if (selection.state == kAnchored)
    selection.end.Set(caret);
  if (!selection.end.Buf())
    return false;
  bool swap = selection.end.IsBefore(selection.anchor);
  start.Set(swap ? selection.end : selection.anchor);
  end.Set(swap ? selection.anchor : selection.end);
  return true;
}

bool EditBuf::SelectionEmpty() {
  Location start, end;
  return !SelectionBounds(start, end) || start.SamePlace(end);
}

void EditBuf::SelectRange(const C_Cursor& from, const C_Cursor& to) {
  selection.anchor.Set(from);
  selection.end.Set(to);
  selection.state = kFixed;
  selection.dragging = false;
  caret.CopyFrom(to);
  CallHost(wedit::WEN_SELCHANGED, 0);
  view.UpdateHighlight(Viewing());
}

// Gives the same ordered ends as SelectionBounds, but reads the caret directly instead of storing
// it in selection.end, so it can be const.
bool EditBuf::Selection(PositionTriple& start, PositionTriple& end) const {
  if (selection.state == kNoSelection || !selection.anchor.Buf())
    return false;
  PositionTriple a = selection.anchor.Triple();
  PositionTriple b = selection.state == kAnchored ? caret.Triple() : selection.end.Triple();
  bool swap = b.line < a.line || (b.line == a.line && b.column < a.column);
  start = swap ? b : a;
  end = swap ? a : b;
  return true;
}

void EditBuf::ReplaceText(std::u16string_view text) {
  Fresh fresh = MakeFresh();
  // The colourer stops before the old lines go. If the replacement throws, the old text is still
  // there and its colouring starts again.
  colorer.Stop();
  try {
    Buffer::ReplaceText(text);
  } catch (...) {
    RestartColouring();
    throw;
  }
  StartOver(std::move(fresh));
}

EditBuf::Fresh EditBuf::MakeFresh() {
  return {std::make_unique<UndoHistory>(this), std::make_unique<TextSearch>(*this, *this)};
}

// Runs after the text has been replaced and must not fail, so the objects that need memory arrive
// ready-made and are just moved in.
void EditBuf::StartOver(Fresh fresh) noexcept {
  selection.state = kNoSelection;
  scrolling.repeat = 1;
  // The new first line has room for them (Buffer::AdoptBlocks).
  caret.Attach(this);
  scrolling.top.Attach(this);
  view.hscroll = 0;
  changes.undo = std::move(fresh.undo);
  search = std::move(fresh.search);
}

// The new text is already in place, so a failure here costs only display work and is not passed
// on.
void EditBuf::ShowNewText() noexcept {
  try {
    RecomputeWidth();
    RestartColouring();
    view.RedrawAll(Viewing());
  } catch (...) {
  }
}

bool EditBuf::DeleteSelection(bool checkLines, int32_t room) {
  Location start, end;
  // Nothing selected counts as success; false means that a line was refused, and then the text is
  // untouched.
  if (!SelectionBounds(start, end))
    return true;
  if (checkLines && RefusedLines(start.LineNumber(), end.LineNumber()))
    return false;
  // Done while the line numbers still describe the old text. The -1 reaches to the bottom of the
  // view because the lines below move up.
  view.RepaintLines(Viewing(), start.LineNumber(), -1, false);
  Region region(start, end);
  // The room is the number of characters the caller will insert next, so that the insertion has
  // its space before the old text goes.
  region.Delete(room);
  // The caret was inside the region and is in the end's block already: placing it needs no memory.
  const Location& gap = region.End();
  caret.PlaceAt(gap.Block(), gap.Index(), gap.Column());
  DropSelection();
  return true;
}

void EditBuf::InsertAtCaret(std::u16string_view text) {
  if (text.empty())
    return;
  // Remembered now because the insertion may move the caret to another line.
  int32_t first = caret.LineNumber();
  // Text without a line break goes in through the caret, which moves on by the count Insert
  // returns. Text with breaks goes in as a region, and colouring starts again.
  if (text.find(u'\n') == std::u16string_view::npos && text.find(u'\r') == std::u16string_view::npos) {
    int32_t n = caret.Insert(text.data(), static_cast<int32_t>(text.size()), true);
    caret.SetColumn(caret.Column() + n);
  } else {
    C_Cursor end;
    if (InsertRecorded(caret, text, end))
      caret.CopyFrom(end);
    RestartColouring();
  }
  view.RepaintLines(Viewing(), first, first == caret.LineNumber() ? first : -1, false);
}

bool EditBuf::InsertRecorded(C_Cursor at, std::u16string_view text, C_Cursor& end) {
  if (text.empty())
    return false;
  // The record first: the insertion goes in with it or not at all.
  auto record = changes.undo->PrepareInsertRegion(at.Triple(), at.Triple());
  if (!InsertString(text, at, &end))
    return false;
  changes.undo->CommitInsertRegion(std::move(record), end.Triple());
  return true;
}

// A text of one line is typed over the selection, with its record and its room made before the
// selection goes; a text of lines replaces it as a region.
bool EditBuf::ReplaceSelectedText(std::u16string_view text, bool checkLines) {
  if (text.find_first_of(u"\r\n") == std::u16string_view::npos) {
    changes.undo->PrepareInsert(2);
    if (!DeleteSelection(checkLines, static_cast<int32_t>(text.size())))
      return false;
    InsertAtCaret(text);
    return true;
  }
  Location start, end;
  if (!SelectionBounds(start, end) || (checkLines && HostRefusedLines(start.LineNumber(), end.LineNumber())))
    return false;
  // Out of memory the text is as it was, and so is the selection.
  if (!Region(start, end).Replace(text, caret))
    return false;
  view.RepaintLines(Viewing(), start.LineNumber(), -1, false);
  DropSelection();
  RestartColouring();
  return true;
}

void EditBuf::TypeCharacter(char16_t c) {
  {
    UndoGroup step(changes.undo.get());
    // A character typed over a selection replaces it: one change, so its lines are rescanned once.
    ChangeScope change(this);
    if (HasSelection() && !SelectionEmpty()) {
      // Everything the character needs is made before the selection goes: the two happen together.
      changes.undo->PrepareInsert(2);
      DeleteSelection(false, 1);
    } else if (HasSelection()) {
      DropSelection();
    }
    int32_t n = caret.Insert(&c, 1, true);
    caret.SetColumn(caret.Column() + n);
  }
  indenter.AfterTypedCharacter(Indenting(), caret);
  view.RepaintLines(Viewing(), caret.LineNumber(), caret.LineNumber(), false);
  view.ShowCaret(Viewing(), false);
}

void EditBuf::SplitAtCaret() {
  int32_t line;
  {
    UndoGroup step(changes.undo.get());
    // Enter over a selection replaces it as a typed character does: one change.
    ChangeScope change(this);
    Location start, end;
    // SelectionBounds is asked last because it fills start and end, which the branch needs.
    if (HasSelection() && !SelectionEmpty() && SelectionBounds(start, end)) {
      // The splits that take the selection out leave the line break: both happen or neither.
      line = start.LineNumber();
      auto record = changes.undo->PrepareInsertRegion(start.Triple(), {0, line + 1, start.Buf()}, 2);
      view.RepaintLines(Viewing(), line, -1, false);
      Region region(start, end);
      // On failure the record is never committed, so the history does not describe a break that
      // was not made.
      if (!region.Delete(0, true))
        return;
      changes.undo->Commit(std::move(record));
      const Location& next = region.End();
      caret.PlaceAt(next.Block(), next.Index(), next.Column());
      DropSelection();
      caret.ToLineEnd();
      IndentNewLine(caret);
    } else {
      if (HasSelection())
        DropSelection();
      line = caret.LineNumber();
      caret.SplitLine(false, true);
    }
    // With no indenter bound, the caret goes to the start of its line.
    if (!indenter.Bound())
      caret.SetColumn(0);
  }
  view.UpdateVRange(Viewing());
  // Here line is the one that was split. Repainting starts one line above it and runs to the
  // bottom, since the lines below have moved.
  view.RepaintLines(Viewing(), std::max(line - 1, 0), -1, false);
  view.ShowCaret(Viewing(), false);
}

int32_t EditBuf::UndoSteps(bool redo) {
  // The selection's marks belong to the text before the step, so they are dropped first.
  DropSelection();
  int32_t done = redo ? changes.undo->Redo(1) : changes.undo->Undo(1);
  // Keeps later typing from being merged into a record this step has just handled.
  changes.undo->BreakMerge();
  view.RedrawAll(Viewing());
  view.ShowCaret(Viewing(), false);
  return done;
}

bool EditBuf::IsAlphaNumeric(char16_t c) const { return IsCharAlphaNumericW(static_cast<wchar_t>(c)) != 0; }

int32_t EditBuf::AttrJoin(AttrJoinRecord& record) {
  return Notify(wedit::WEN_ATTRJOIN, reinterpret_cast<intptr_t>(&record));
}

int32_t EditBuf::AttrSplit(AttrSplitRecord& record) {
  return Notify(wedit::WEN_ATTRSPLIT, reinterpret_cast<intptr_t>(&record));
}

int32_t EditBuf::AttrSplitMid(AttrSplitRecord& record) {
  return Notify(wedit::WEN_ATTRSPLITMID, reinterpret_cast<intptr_t>(&record));
}

void EditBuf::AttrReleased(int32_t attribute) { Notify(wedit::WEN_ATTRRELEASED, attribute); }

// The modified flag, then the rescans: each changed line's old end state is read before the line
// is scanned again, so later lines are recoloured only when that state moved. An unscanned line
// has no end state: its old text, if it lost characters, and its new text go to the scanner's
// rescan test instead.
void EditBuf::TextChanged(TextChange& change) {
  if (change.modified)
    SetModified(1, true);
  for (const std::unique_ptr<C_Line>& before : change.unscannedBefore) {
    if (view.redraw && colorer.WantsRescan(*before)) {
      // One restart covers the remaining old lines as well, so the loop ends.
      RestartColouring();
      break;
    }
  }
  uint32_t state = 0;
  for (TextChange::Line& entry : change.lines) {
    C_Line& line = *entry.line;
    if (entry.added)
      line.SetScanState(static_cast<int32_t>(state));
    std::optional<uint32_t> endBefore;
    if (line.Elements())
      endBefore = line.Elements()->endState;
    state = ColourLine(line, false, true);
    if (view.redraw && LaterLinesMayChange(endBefore, state, [&] { return colorer.WantsRescan(line); }))
      RestartColouring();
  }
  if (change.recolour)
    RestartColouring();
}

// TextChanged looks at the old copies of unscanned lines only under these conditions, so otherwise
// they need not be kept.
bool EditBuf::WantsUnscannedText() const { return view.redraw && colorer.HasRescanTest(); }

ColourContext EditBuf::Colouring() {
  ColourContext context;
  context.redraw = view.redraw;
  context.hostLineStyles = options.hostLineStyles;
  context.queryLineStyle = [this](wedit::LineStyleRecord& record) {
    return Notify(wedit::WEN_QUERYLINESTYLE, reinterpret_cast<intptr_t>(&record));
  };
  context.pool = &elementPool;
  return context;
}

void EditBuf::ContinueColouring(bool synchronous) {
  VisibleLines visible;
  visible.first = EditView::TopLine(scrolling.top);
  // The last line is one past the full lines, to take in a partly visible row: with top 10 and 20
  // full lines it is 30.
  visible.last = visible.first + view.visibleLines;
  visible.repaint = [this](int32_t first, int32_t last) {
    view.RepaintLines(Viewing(), first, last, view.margin.repaintOnRecolour);
  };
  colorer.Continue(Colouring(), visible, synchronous);
}

// The view scrolls by moving top and resets the repeat through this object, so it refers to the
// live members and must not outlive the window object.
ViewSource EditBuf::Viewing() {
  return {*this, scrolling.top, caret, scrolling.repeat,
          [this](Location& start, Location& end) { return SelectionBounds(start, end); },
          [this] { Notify(wedit::WEN_CARETMOVED, 0); }};
}

PaintSource EditBuf::Painting() {
  PaintSource source{*this, scrolling.top, colorer,
                     [this](C_Line& line) { ColourLine(line, true); },
                     [this](wedit::PaintMarginRecord& record) {
                       Notify(wedit::WEN_PAINTMARGIN, reinterpret_cast<intptr_t>(&record));
                     },
                     [this] { ContinueColouring(false); }};
  Location start, end;
  // An empty selection is left unmarked, so nothing is inverted for it.
  if (SelectionBounds(start, end) && !start.SamePlace(end)) {
    source.selected = true;
    source.startLine = start.LineNumber();
    source.startColumn = start.Column();
    source.endLine = end.LineNumber();
    source.endColumn = end.Column();
  }
  return source;
}

// The host hears of two steps, first the anchored selection and then the fixed one. The caret
// moves after both.
void EditBuf::Select(const C_Cursor& anchorAt, const C_Cursor& end, const C_Cursor& caretAt) {
  selection.anchor.Set(anchorAt);
  selection.state = kAnchored;
  CallHost(wedit::WEN_SELCHANGED, 0);
  selection.end.Set(end);
  selection.state = kFixed;
  CallHost(wedit::WEN_SELCHANGED, 0);
  caret.CopyFrom(caretAt);
  view.UpdateHighlight(Viewing());
}

void EditBuf::WidthChanged() { view.WidthChanged(Viewing()); }

void EditBuf::CheckWidth() {
  if (view.widthPending) {
    view.widthPending = false;
    RecomputeWidth();
  }
}

void EditBuf::SetRedraw(bool on) {
  view.redraw = on;
  if (!on)
    return;
  // Catches up on what was skipped while redraw was off. The widest line is recomputed before the
  // horizontal range, which is derived from it.
  view.UpdateVRange(Viewing());
  CheckWidth();
  view.UpdateHRange(Viewing());
  QueueFlush();
  RestartColouring();
  view.ShowCaret(Viewing(), false);
  view.RedrawAll(Viewing());
}

}  // namespace zv
