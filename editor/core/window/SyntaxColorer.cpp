/*
 * Keeps one window's colouring up to date by carrying a scanner's state word from line to line.
 * Bind picks the scanner and marks the pass as pending; Continue then walks the text with cursor_,
 * storing carried_ as each line's start state and taking the next value from ScanLine. Between
 * lines the pass may stop for waiting messages, and cursor_ and carried_ hold its place until the
 * next Continue. Changed visible lines gather in one dirty range that is repainted as a block.
 */
#include "SyntaxColorer.h"

#include <algorithm>

#include "DLLList.h"
#include "DefaultScanner.h"
#include "DeferredPostQueue.h"
#include "ElementPool.h"
#include "LineScan.h"
#include "text/Buffer.h"
#include "text/C_Line.h"

namespace zv {

namespace {

// The built-in scanner under the protocol's calling convention.
int32_t WEDIT_STDCALL BuiltInScan(uint32_t* state, const char16_t* characters, int32_t length, int32_t* position,
                                  int32_t* flag) {
  return DefaultScan(state, characters, length, position, flag);
}

}  // namespace

// The name is copied without a terminator; default_ starts zeroed, so the characters behind it end
// the string.
SyntaxColorer::SyntaxColorer(HWND window, Buffer& text) : window_(window), text_(&text), cursor_(&text, 0, 0) {
  RefreshDefaultColours();
  std::u16string_view name = u"All text";
  std::copy(name.begin(), name.end(), default_.name);
}

void SyntaxColorer::RefreshDefaultColours() {
  default_.textIsDefault = 1;
  default_.textColor = GetSysColor(COLOR_WINDOWTEXT);
  default_.backIsDefault = 1;
  default_.backColor = GetSysColor(COLOR_WINDOW);
}

const wedit::StyleRecord& SyntaxColorer::Style(int32_t style) const noexcept {
  // The count alone is not enough as a test: without a handler any number, even 0, must resolve to
  // default_, because styles_ is empty then.
  if (handler_ && style >= 0 && style < static_cast<int32_t>(styles_.size()))
    return styles_[static_cast<size_t>(style)];
  return default_;
}

wedit::StyleRecord* SyntaxColorer::MutableStyle(int32_t style) noexcept {
  if (style < 0 || style >= StyleCount())
    return nullptr;
  return handler_ ? &styles_[static_cast<size_t>(style)] : &default_;
}

int32_t SyntaxColorer::Bind(const std::wstring& fileName, bool redraw) {
  // The old binding is dropped before the new one is tried, so every return of 0 below leaves the
  // built-in scanner bound with a full pass pending.
  phase_ = kStartPending;
  QueueContinuation(redraw);
  fullPass_ = true;
  styles_.clear();
  handler_ = nullptr;
  if (fileName.empty())
    return 1;
  DLL_Handler* handler = DLLList::Instance().FindOrLoadDll(fileName);
  if (!handler)
    return 0;
  auto init = handler->Entry<wedit::ScanInitFn>(wedit::ScanInitName);
  auto count = handler->Entry<wedit::StyleCountFn>(wedit::StyleCountName);
  auto styleDefault = handler->Entry<wedit::StyleDefaultFn>(wedit::StyleDefaultName);
  if (!init || !count || !styleDefault || !handler->EntryPoint(wedit::RescanFileName) ||
      !handler->EntryPoint(wedit::ScanElementName) || !init(wedit::ScannerVersion))
    return 0;
  // The count comes from the plug-in, so it is bounded before it sizes the table: -5 gives no
  // styles, 10000 gives 4096.
  int32_t n = std::clamp(count(), 0, 4096);
  std::vector<wedit::StyleRecord> styles(static_cast<size_t>(n), wedit::StyleRecord{});
  for (int32_t i = n - 1; i >= 0; --i) {
    wedit::StyleRecord& record = styles[static_cast<size_t>(i)];
    styleDefault(i, &record);
    record.name[79] = u'\0';  // the name is ours to show: always terminated
    if (record.textIsDefault)
      record.textColor = default_.textColor;
    if (record.backIsDefault)
      record.backColor = default_.backColor;
  }
  // The table and the handler are stored only once every record is filled, since Style indexes
  // styles_ whenever handler_ is set.
  styles_ = std::move(styles);
  handler_ = handler;
  return 1;
}

uint32_t SyntaxColorer::ScanLine(C_Line& line, const ColourContext& context, bool forced, bool resume) {
  flag_ = 0;
  // Elements may be reused only when the pass is idle and no full pass is due; otherwise both
  // counts stay 0 and the line is scanned afresh.
  bool keep = resume && phase_ == kIdle && !fullPass_;
  int32_t unchangedBefore = keep ? line.UnchangedBefore() : 0;
  int32_t unchangedTail = keep ? line.UnchangedTail() : 0;
  // Cleared ahead of the early returns: a line that leaves without a scan must not claim an
  // unchanged beginning next time.
  line.SetUnchangedBefore(0);
  if (!forced && !context.redraw) {
    line.FreeElements();
    return 0;
  }
  if (!line.Elements())
    line.SetElements(context.pool ? context.pool->MakeList() : MakeElementList());
  ElementList& elements = *line.Elements();
  if (context.hostLineStyles && context.queryLineStyle) {
    elements.clear();
    elements.endState = 0;
    wedit::LineStyleRecord record{line.Attribute(), 0};
    // A non-zero answer replaces the scanner for this line: one element covers it, an empty line
    // gets none, and the next line starts from state 0.
    if (context.queryLineStyle(record) != 0) {
      if (line.Length() > 0)
        elements.push_back(ColorElement{record.style, 0, line.Length(), -1});
      return 0;
    }
  }
  wedit::ScanElementFn scan = handler_ ? handler_->Entry<wedit::ScanElementFn>(wedit::ScanElementName) : nullptr;
  if (!scan)
    scan = BuiltInScan;
  LineScanResult result = ScanLineElements(scan, line.View(), static_cast<uint32_t>(line.ScanState()), elements,
                                           unchangedBefore, unchangedTail);
  // The kept elements of the tail moved; behind a tab their measured widths may have changed.
  if (result.keptFrom < elements.size() && line.TabCount() > 0)
    elements.ForgetWidthsFrom(result.keptFrom);
  line.SetUnchangedBefore(line.Length());
  flag_ = result.flag;
  return result.endState;
}

bool SyntaxColorer::WantsRescan(const C_Line& line) const {
  auto rescan = handler_ ? handler_->Entry<wedit::RescanFileFn>(wedit::RescanFileName) : nullptr;
  return rescan && rescan(line.Text(), line.Length()) != 0;
}

void SyntaxColorer::Restart(bool redraw) {
  phase_ = kStartPending;
  QueueContinuation(redraw);
}

void SyntaxColorer::QueueContinuation(bool redraw) {
  // At most one continuation is outstanding; Continue clears the mark when the message arrives.
  if (!redraw || continueQueued_)
    return;
  continueQueued_ = true;
  DeferredPostQueue::Instance().Enqueue(window_, wedit::WEM_CONTINUERECOLOR, 0, 0);
}

void SyntaxColorer::AddDirty(int32_t line) noexcept {
  if (!dirtyValid_) {
    dirtyFirst_ = dirtyLast_ = line;
    dirtyValid_ = true;
    return;
  }
  dirtyFirst_ = std::min(dirtyFirst_, line);
  dirtyLast_ = std::max(dirtyLast_, line);
}

void SyntaxColorer::RepaintDirty(const VisibleLines& visible) {
  if (dirtyValid_ && visible.repaint)
    visible.repaint(dirtyFirst_, dirtyLast_);
  dirtyValid_ = false;
}

void SyntaxColorer::Continue(const ColourContext& context, const VisibleLines& visible, bool synchronous) {
  // Cleared first, so that this same call can queue its successor when it yields.
  continueQueued_ = false;
  if (phase_ == kIdle)
    return;
  if (phase_ == kStartPending || !cursor_.Buf()) {
    cursor_.Attach(text_);
    carried_ = 0;
    dirtyValid_ = false;
    phase_ = kAbove;
  }
  int32_t first = visible.first;
  int32_t last = visible.last;
  for (;;) {
    int32_t number = cursor_.LineNumber();
    int32_t phase = number < first ? kAbove : number <= last ? kVisible : kBelow;
    // Repainting on leaving the visible lines shows the new colours without waiting for the rest
    // of the text.
    if (phase_ == kVisible && phase == kBelow)
      RepaintDirty(visible);
    phase_ = phase;
    C_Line& line = *cursor_.Line();
    // The stored state must be compared before SetScanState overwrites it; a difference means the
    // line's old colouring began from another state.
    if (static_cast<uint32_t>(line.ScanState()) != carried_ || fullPass_) {
      if (phase == kVisible)
        AddDirty(number);
    }
    line.SetScanState(static_cast<int32_t>(carried_));
    carried_ = ScanLine(line, context, false);
    if (!cursor_.Down(1, false))
      break;
    // The cursor has already moved on, so returning here resumes at the next line. A non-zero flag
    // from the scanner puts off yielding until after a later line.
    if (!synchronous && !flag_) {
      MSG waiting;
      if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE)) {
        QueueContinuation(context.redraw);
        return;
      }
    }
  }
  // Needed when the text ends inside the visible lines, where the pass never reaches kBelow.
  RepaintDirty(visible);
  fullPass_ = false;
  phase_ = kIdle;
}

}  // namespace zv
