#include "text/Region.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/ChangeScope.h"
#include "text/Location.h"
#include "text/Undo.h"
#include "text/UndoGroup.h"
#include "text/UndoHistory.h"

namespace zv {

namespace {

// Room for the positions of the blocks from the index up to the stop block (not included) in the
// blocks that take them in, so that removing those blocks cannot fail; also counts the positions
// on the first line of the stop block when they are to follow.
void ReserveRemoval(Buffer& buffer, int32_t index, const Fcb* stop, Fcb& cursorsTo, Fcb& locationsTo, bool stopHead) {
  size_t cursors = 0, locations = 0;
  for (Fcb* block = buffer.Block(index); block && block != stop; block = block->Next()) {
    cursors += block->cursors.size();
    locations += block->locations.size();
  }
  if (stop && stopHead) {
    cursors += static_cast<size_t>(std::count_if(stop->cursors.begin(), stop->cursors.end(),
                                                 [](const C_Cursor* c) { return c->Index() == 0; }));
    locations += static_cast<size_t>(std::count_if(stop->locations.begin(), stop->locations.end(),
                                                   [](const Location* l) { return l->Index() == 0; }));
  }
  cursorsTo.cursors.Reserve(cursors);
  locationsTo.locations.Reserve(locations);
}

}  // namespace

Region::Region(const Location& a, const Location& b) {
  bool swap = b.IsBefore(a);
  start_.Set(swap ? b : a);
  end_.Set(swap ? a : b);
}

Region::Region(const C_Cursor& a, const C_Cursor& b) : Region(Location(a), Location(b)) {}

void Region::Order() {
  if (end_.IsBefore(start_)) {
    Location swap(start_);
    start_.Set(end_);
    end_.Set(swap);
  }
}

void Region::CountPositions(size_t& cursors, size_t& locations) const noexcept {
  for (Fcb* block = start_.Block(); block; block = block->Next()) {
    cursors += block->cursors.size();
    locations += block->locations.size();
    if (block == end_.Block())
      break;
  }
}

int32_t Region::Delete(int32_t room, bool keepBreak) {
  Buffer* buffer = start_.Buf();
  if (!buffer || end_.Buf() != buffer)
    return 0;
  Order();
  if (start_.SamePlace(end_))
    return 1;
  ChangeScope scope(buffer);
  EditOwner* owner = buffer->Owner();
  if (owner)
    owner->StopRecolour();
  C_Cursor start(start_);
  C_Cursor end(end_);
  // The detached text goes into the undo record, which is made first with its room on the stack.
  auto detached = std::make_unique<Buffer>(owner, Buffer::NoBlocks{});
  Buffer& deleted = *detached;
  UndoHistory* history = owner ? owner->History() : nullptr;
  std::unique_ptr<Undo> record = history ? history->PrepareDeleteRegion(start_.Triple(), std::move(detached)) : nullptr;
  bool wholeLines = !keepBreak && start.Column() == 0 && end.Column() == 0 && start.LineNumber() != 0;
  if (wholeLines) {
    // Splitting at whole lines only adds block boundaries: when a later step cannot be made, the
    // text is still as it was.
    C_Line opening(64, nullptr, 0);
    Fcb* first = start.Block()->SplitAfter(start.Index(), true);
    Fcb* stop = end.Block()->SplitAfter(end.Index(), true);
    first->lines.Reserve(1);
    if (!stop->Line(0)->Reserve(stop->Line(0)->Length() + room))
      return 0;
    ReserveRemoval(*buffer, first->Index(), stop, *stop, *buffer->Block(first->Index() - 1), false);
    deleted.ReserveBlocks(static_cast<size_t>(stop->Index() - first->Index()));
    // The detached text starts with an empty line: reinserted at the end of the line before the
    // gap, it restores the line break there.
    first->InsertLine(0, std::move(opening));
    buffer->NoteLineDelta(1);
    int32_t index = first->Index();
    // A cursor on a removed line goes where the text was taken out, as in the general case: at
    // the end of the line before the gap, what is typed next would land on the wrong line.
    for (int32_t k = index; buffer->Block(k) != stop; ++k) {
      Fcb* block = buffer->Block(k);
      for (size_t i = block->cursors.size(); i-- > 0;)
        block->cursors.begin()[i]->PlaceAt(stop, 0, 0);
    }
    while (buffer->Block(index) != stop) {
      buffer->NoteLineDelta(-buffer->Block(index)->Count());
      deleted.AppendBlock(buffer->RemoveBlock(index));
    }
  } else {
    // Each split that was made is joined again when a later step cannot be made; a line split to
    // be joined keeps its memory, and the line that takes the end's tail has room for it first.
    if (!start.Line()->Reserve(start.Column() + end.Line()->Length() - end.Column() + room))
      return 0;
    if (!start.SplitLine(true, false))
      return 0;
    try {
      if (!end.SplitLine(true, false))
        throw std::bad_alloc();
      try {
        int32_t index = start.Block()->Index() + 1;
        Fcb* last = end.Block();
        // The end's tail heads the block after the last removed one: its positions join the start's
        // line too.
        Fcb* tail = last->Next();
        ReserveRemoval(*buffer, index, tail, *start.Block(), *start.Block(), true);
        // A kept line break leaves the end and the window's caret at the head of the tail's line.
        if (keepBreak) {
          tail->cursors.Reserve(1);
          tail->locations.Reserve(1);
        }
        deleted.ReserveBlocks(static_cast<size_t>(last->Index() - index + 1));
      } catch (...) {
        end.JoinNext();
        throw;
      }
    } catch (...) {
      start.JoinNext();
      throw;
    }
    int32_t index = start.Block()->Index() + 1;
    Fcb* last = end.Block();
    for (bool more = true; more;) {
      more = buffer->Block(index) != last;
      buffer->NoteLineDelta(-buffer->Block(index)->Count());
      deleted.AppendBlock(buffer->RemoveBlock(index));
    }
  }
  // Undo puts the text back where the start is now (for whole lines, the end of the line before).
  if (record) {
    record->position = start_.Triple();
    history->Commit(std::move(record));
  }
  if (keepBreak)
    end_.PlaceAt(start.Block()->Next(), 0, 0);
  else if (!wholeLines)
    start.JoinNext();
  buffer->NoteRecolour();
  return 1;
}

// The text's lines go in at the end of the start's line, with the break that the deletion keeps
// behind them; the end's tail then joins the last of them. Room for what the insertion and the join
// need is made before the deletion: the lines, the line that takes the tail, the block lists, the
// undo records and the registries that take the positions of every block the region touches.
int32_t Region::Replace(std::u16string_view text, C_Cursor& after) {
  Buffer* buffer = start_.Buf();
  if (!buffer || end_.Buf() != buffer)
    return 0;
  Order();
  ChangeScope scope(buffer);
  EditOwner* owner = buffer->Owner();
  UndoHistory* history = owner ? owner->History() : nullptr;
  Buffer lines(owner, Buffer::NoBlocks{});
  lines.AppendLines(text);
  Fcb* last = lines.Block(lines.BlockCount() - 1);
  C_Line& opening = *lines.Block(0)->Line(0);
  C_Line& closing = *last->Line(last->Count() - 1);
  const C_Line& endLine = *end_.Line();
  if (!closing.Reserve(closing.Length() + endLine.Length() - end_.Column()))
    return 0;
  size_t cursors = 0, locations = 0;
  CountPositions(cursors, locations);
  cursors = 4 + 2 * cursors;
  locations = 4 + 2 * locations;
  // The last line takes the positions of the tail; a single line is the start's line itself.
  Fcb& joined = lines.LineCount() == 1 ? *start_.Block() : *last;
  joined.cursors.Reserve(cursors);
  joined.locations.Reserve(locations);
  buffer->ReserveBlocks(static_cast<size_t>(lines.BlockCount()) + 2);
  std::unique_ptr<Undo> record =
      history ? history->PrepareInsertRegion(start_.Triple(), start_.Triple(), 2) : nullptr;
  C_Cursor at(start_);
  bool taken = !start_.SamePlace(end_);
  if (taken && !Delete(opening.Length(), true))
    return 0;
  // Nothing below allocates: the start's line ends its block, and the kept break follows it.
  if (!buffer->InsertBuffer(at, lines, &after)) {
    if (taken)
      at.JoinNext();
    return 0;
  }
  if (taken)
    after.JoinNext();
  if (history)
    history->CommitInsertRegion(std::move(record), after.Triple());
  return 1;
}

// On a line of the region's own the place and the region are one stretch, whose text is replaced by
// itself rearranged; elsewhere the insertion at the place is made ready before the deletion, with
// room for every position the deletion may bring to its line.
int32_t Region::Move(C_Cursor& from, C_Cursor& after) {
  Buffer* buffer = start_.Buf();
  if (!buffer || end_.Buf() != buffer || from.Buf() != buffer)
    return 0;
  Order();
  if (start_.SamePlace(end_)) {
    after.CopyFrom(from);
    return 1;
  }
  Location to(from);
  std::u16string text = Text();
  int32_t line = to.LineNumber();
  if (line == start_.LineNumber() || line == end_.LineNumber()) {
    bool before = to.IsBefore(start_);
    std::u16string between = before ? Region(to, start_).Text() : Region(end_, to).Text();
    auto shift = static_cast<int32_t>(between.size());
    Region stretch = before ? Region(to, end_) : Region(start_, to);
    // From stays at the stretch's start, before what goes in there: placed now, it needs no memory
    // once the text has changed.
    if (!before)
      from.PlaceAt(start_.Block(), start_.Index(), start_.Column());
    if (!stretch.Replace(before ? text + between : between + text, after))
      return 0;
    if (before)
      after.SetColumn(after.Column() - shift);
    else
      from.SetColumn(from.Column() + shift);
    return 1;
  }
  ChangeScope scope(buffer);
  EditOwner* owner = buffer->Owner();
  UndoHistory* history = owner ? owner->History() : nullptr;
  Buffer lines(owner, Buffer::NoBlocks{});
  lines.AppendLines(text);
  // The positions the deletion moves go to its start or to the end of the line before it.
  size_t cursors = 0, locations = 0;
  CountPositions(cursors, locations);
  size_t positions = 4 + from.Block()->cursors.size() + from.Block()->locations.size() + cursors + locations;
  after.CopyFrom(from);
  std::unique_ptr<Undo> record = history ? history->PrepareInsertRegion(from.Triple(), from.Triple(), 2) : nullptr;
  if (!buffer->MakeRoomToInsert(from, lines, &after, positions, 2) || !Delete())
    return 0;
  // Nothing below allocates.
  PositionTriple at = from.Triple();
  buffer->InsertBuffer(from, lines, &after);
  if (record) {
    record->position = at;
    history->CommitInsertRegion(std::move(record), after.Triple());
  }
  return 1;
}

// Every line's new indentation, its room in the line and its undo records are made before the
// first line changes: memory running out leaves every line as it was, and the change itself
// allocates nothing.
int32_t Region::Shift(int32_t units) {
  Buffer* buffer = start_.Buf();
  if (!buffer || end_.Buf() != buffer)
    return 0;
  ChangeScope scope(buffer);
  EditOwner* owner = buffer->Owner();
  UndoHistory* history = owner ? owner->History() : nullptr;
  int32_t tab = TabWidthOf(owner);
  int32_t unit = owner ? std::max(owner->IndentUnit(), 0) : 4;
  int32_t shift = units * unit;
  bool expand = owner && owner->ExpandTabs();
  int32_t first = start_.LineNumber();
  int32_t last = end_.LineNumber();
  if (end_.Column() == 0 && last > first)
    --last;
  int32_t caret = start_.Column();
  struct Planned {
    Fcb* block;
    int32_t index;
    int32_t blanks;  // the spaces and tabs that go
    int32_t tabs;    // the new indentation: tabs, then spaces up to count
    int32_t count;
    std::unique_ptr<Undo> deleted, inserted;
  };
  std::vector<Planned> plan;
  plan.reserve(static_cast<size_t>(last - first + 1));
  size_t records = 0;
  int32_t longest = 0;
  int32_t answer = 0;
  Fcb* block = start_.Block();
  int32_t index = start_.Index();
  for (int32_t number = first; number <= last; ++number, ++index) {
    if (index == block->Count()) {
      block = block->Next();
      index = 0;
    }
    C_Line& line = *block->Line(index);
    int32_t blanks = 0;
    while (blanks < line.Length() && (line.Text()[blanks] == u' ' || line.Text()[blanks] == u'\t'))
      ++blanks;
    int32_t oldWidth = line.DisplayWidth(owner, blanks);
    int32_t caretDisplay = line.DisplayWidth(owner, std::min(caret, line.Length()));
    int32_t newWidth = std::max(oldWidth + shift, 0);
    int32_t tabs = expand ? 0 : newWidth / tab;
    int32_t count = expand ? newWidth : tabs + newWidth % tab;
    if (count - blanks > C_Line::kMaxLength - line.Length() || !line.Reserve(line.Length() - blanks + count))
      return 0;
    Planned& planned = plan.emplace_back(Planned{block, index, blanks, tabs, count, nullptr, nullptr});
    if (history && blanks > 0)
      planned.deleted = std::make_unique<UndoDeleteStr>(PositionTriple{0, number, buffer}, line.Text(), blanks);
    if (history && count > 0)
      planned.inserted = std::make_unique<UndoInsertStr>(PositionTriple{0, number, buffer}, count);
    records += (planned.deleted ? 1 : 0) + (planned.inserted ? 1 : 0);
    longest = std::max(longest, count);
    int32_t newTabs = newWidth / tab;
    if (expand) {
      answer = newWidth - blanks;
    } else if (caret < blanks) {
      int32_t p = caretDisplay + shift;
      if (p <= 0) {
        answer = -caret;
      } else {
        int32_t t = p / tab, s = p % tab;
        answer = (t != newTabs ? t : newTabs + s) - caret;
      }
    } else {
      answer = count - blanks;
    }
  }
  std::u16string indent;
  indent.reserve(static_cast<size_t>(longest));
  if (history)
    history->PrepareInsert(records);
  // Nothing below allocates but the colouring's notes, which may be lost.
  UndoGroup group(history);
  for (Planned& planned : plan) {
    C_Line& line = *planned.block->Line(planned.index);
    // Only the colouring's restart is lost when its note cannot be made; the shift still happens.
    try {
      if (planned.blanks > 0)
        buffer->NoteBeforeDelete(line);
    } catch (...) {
    }
    indent.assign(static_cast<size_t>(planned.tabs), u'\t');
    indent.append(static_cast<size_t>(planned.count - planned.tabs), u' ');
    line.Replace(indent.data(), planned.count, 0, planned.blanks);
    for (C_Cursor* other : planned.block->cursors)
      if (other->Index() == planned.index && other->Column() > 0)
        other->SetColumn(C_Cursor::ColumnAfterReplace(other->Column(), 0, planned.blanks, planned.count - planned.blanks));
    if (history) {
      history->Commit(std::move(planned.deleted));
      history->Commit(std::move(planned.inserted));
    }
    buffer->NoteCharacters(planned.count, planned.blanks);
    buffer->LineChanged(*planned.block, line);
  }
  // What is typed next starts a record of its own, not one that joins the last line's indentation.
  if (history)
    history->BreakMerge();
  return answer;
}

int32_t Region::CopyText(char16_t* buffer, int32_t capacity) const {
  if (!buffer || capacity <= 0)
    return 0;
  int32_t count = 0;
  bool full = false;
  auto put = [&](const char16_t* text, int32_t n) {
    if (full)
      return;
    int32_t room = capacity - 1 - count;
    if (n > room) {
      n = room;
      full = true;
    }
    std::copy(text, text + n, buffer + count);
    count += n;
  };
  Buffer* text = start_.Buf();
  if (text && end_.Buf() == text) {
    int32_t first = start_.LineNumber(), last = end_.LineNumber();
    for (int32_t number = first; number <= last && !full; ++number) {
      const C_Line* line = text->LineAt(number);
      int32_t from = number == first ? start_.Column() : 0;
      int32_t to = number == last ? end_.Column() : line->Length();
      if (to > from)
        put(line->Text() + from, to - from);
      if (number != last)
        put(u"\r\n", 2);
    }
  }
  buffer[count] = u'\0';
  return count;
}

int32_t Region::TextSize() const {
  Buffer* text = start_.Buf();
  if (!text || end_.Buf() != text)
    return 2;
  int32_t first = start_.LineNumber(), last = end_.LineNumber();
  int64_t chars = 0;
  for (int32_t number = first; number <= last; ++number) {
    const C_Line* line = text->LineAt(number);
    int32_t from = number == first ? start_.Column() : 0;
    int32_t to = number == last ? end_.Column() : line->Length();
    chars += std::max(to - from, 0);
  }
  int64_t size = (chars + int64_t{last - first} * 2 + 1) * 2;
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

std::u16string Region::Text() const {
  std::u16string text(static_cast<size_t>(TextSize() / 2), u'\0');
  text.resize(static_cast<size_t>(CopyText(text.data(), static_cast<int32_t>(text.size()))));
  return text;
}

}  // namespace zv
