#include "text/Buffer.h"

#include <algorithm>

#include "text/AnsiCodePage.h"
#include "text/C_Cursor.h"
#include "text/ChangeScope.h"
#include "text/Location.h"

namespace zv {

namespace {

std::unique_ptr<Fcb> OneEmptyLineBlock(Buffer* owner) {
  auto block = std::make_unique<Fcb>(owner);
  block->lines.push_back(C_Line(16, nullptr, 0));
  return block;
}

}  // namespace

Buffer::Buffer(EditOwner* owner) : owner_(owner) {
  blocks_.push_back(OneEmptyLineBlock(this).release());
  Linked(0);
  WidthChanged();
}

Buffer::Buffer(EditOwner* owner, NoBlocks) : owner_(owner) {}

Buffer::~Buffer() {
  ForgetChanges();
  DeleteBlocks();
}

// Last block first, so that no block outlives the blocks its registered positions point into.
void Buffer::DeleteBlocks() noexcept {
  while (!blocks_.empty()) {
    Fcb* block = blocks_.back();
    blocks_.pop_back();
    delete block;
  }
}

void Buffer::Clear() {
  ForgetChanges();
  DeleteBlocks();
  Emptied();
  blocks_.push_back(OneEmptyLineBlock(this).release());
  Linked(0);
}

void Buffer::ReleaseBlocks() noexcept {
  ForgetChanges();
  DeleteBlocks();
  Emptied();
}

void Buffer::ForgetChanges() noexcept {
  linesChanged_.Clear();
  charsChanged_.Clear();
}

void Buffer::Forget(Fcb& block) noexcept {
  linesChanged_.Remove(block);
  charsChanged_.Remove(block);
}

void Buffer::Emptied() noexcept {
  lineStarts_.Clear();
  charStarts_.Clear();
  changedFrom_ = kNoBlock;
  indexedBefore_ = 0;
  lastBlock_ = 0;
}

// Without room in a list every block is counted again.
void Buffer::Changed(Fcb& block) noexcept {
  if (!linesChanged_.Add(block) || !charsChanged_.Add(block))
    Renumber(0);
}

void Buffer::TextChanged(Fcb& block) noexcept {
  if (!charsChanged_.Add(block))
    Renumber(0);
}

void Buffer::Renumber(int32_t fromIndex) noexcept {
  changedFrom_ = std::min(changedFrom_, static_cast<size_t>(std::max(fromIndex, 0)));
}

void Buffer::Settle(bool characters) const noexcept {
  if (changedFrom_ != kNoBlock) {
    size_t from = std::min(changedFrom_, blocks_.size());
    lineStarts_.Rebuild(from, [this](size_t i) { return blocks_[i]->Count(); });
    charStarts_.Rebuild(from, [this](size_t i) { return blocks_[i]->CountCharacters(); });
    changedFrom_ = kNoBlock;
  }
  linesChanged_.Drain([this](Fcb& block) {
    int32_t index = IndexOf(block);
    if (index >= 0)
      lineStarts_.Grow(static_cast<size_t>(index), block.Count() - lineStarts_.Length(static_cast<size_t>(index)));
  });
  if (characters) {
    charsChanged_.Drain([this](Fcb& block) {
      int32_t index = IndexOf(block);
      if (index >= 0)
        charStarts_.Grow(static_cast<size_t>(index), block.CountCharacters() - charStarts_.Length(static_cast<size_t>(index)));
    });
  }
}

void Buffer::Linked(size_t index) {
  Fcb& block = *blocks_[index];
  block.knownIndex = index;
  indexedBefore_ = std::min(indexedBefore_, index);
  if (changedFrom_ != kNoBlock && changedFrom_ > index)
    ++changedFrom_;
  lineStarts_.Insert(index, 0);
  charStarts_.Insert(index, 0);
  Changed(block);
}

void Buffer::Unlinked(size_t index) noexcept {
  Forget(*blocks_[index]);
  indexedBefore_ = std::min(indexedBefore_, index);
  if (changedFrom_ != kNoBlock && changedFrom_ > index)
    --changedFrom_;
  lineStarts_.Erase(index);
  charStarts_.Erase(index);
}

int32_t Buffer::IndexOf(const Fcb& block) const noexcept {
  size_t i = block.knownIndex;
  if (i < blocks_.size() && blocks_[i] == &block)
    return static_cast<int32_t>(i);
  // Blocks behind the last insertion or removal learn their new places on the way to this one.
  for (size_t k = indexedBefore_; k < blocks_.size(); ++k) {
    blocks_[k]->knownIndex = k;
    indexedBefore_ = k + 1;
    if (blocks_[k] == &block)
      return static_cast<int32_t>(k);
  }
  return -1;
}

int32_t Buffer::FirstLineOf(const Fcb& block) const noexcept {
  int32_t index = IndexOf(block);
  if (index < 0)
    return 0;
  if (LinesPending())
    Settle(false);
  return lineStarts_.Start(static_cast<size_t>(index));
}

size_t Buffer::BlockIndexOf(int32_t number) const noexcept {
  if (number < 0 || blocks_.empty())
    return kNoBlock;
  if (LinesPending())
    Settle(false);
  if (number >= lineStarts_.Total())
    return kNoBlock;
  lastBlock_ = lineStarts_.RunOf(number, lastBlock_);
  return lastBlock_;
}

Fcb* Buffer::BlockOfLine(int32_t number) const noexcept {
  size_t i = BlockIndexOf(number);
  return i == kNoBlock ? nullptr : blocks_[i];
}

size_t Buffer::BlockNearLastOf(int32_t number, int32_t& first, int32_t& end) const noexcept {
  for (size_t i = lastBlock_; i < lastBlock_ + 2 && i < blocks_.size(); ++i) {
    first = lineStarts_.Start(i);
    end = lineStarts_.Start(i + 1);
    if (first <= number && number < end)
      return i;
  }
  return lineStarts_.RunOf(number, lastBlock_, first, end);
}

int32_t Buffer::LastLineNumber() const noexcept {
  if (LinesPending())
    Settle(false);
  return lineStarts_.Total() - 1;
}

bool Buffer::IsEmptyText() const noexcept {
  return blocks_.size() == 1 && blocks_[0]->Count() == 1 && blocks_[0]->lines[0].Length() == 0;
}

void Buffer::AppendBlock(std::unique_ptr<Fcb> block) {
  InsertBlockAfter(BlockCount() - 1, std::move(block));
}

int32_t Buffer::AppendLine(C_Line&& line) {
  if (blocks_.empty())
    AppendBlock(std::make_unique<Fcb>(this));
  Fcb* last = blocks_.back();
  if (last->Count() >= last->capacity)
    last = last->SplitHalf();
  return last->AppendLine(std::move(line));
}

int32_t Buffer::AppendLineBulk(C_Line&& line) {
  Fcb* last = blocks_.empty() ? nullptr : blocks_.back();
  if (!last || last->Count() > 2 * last->capacity / 3) {
    AppendBlock(std::make_unique<Fcb>(this));
    last = blocks_.back();
  }
  return last->AppendLine(std::move(line));
}

void Buffer::TakeOver(Fcb& block) {
  if (block.owner && block.owner != this)
    block.owner->Forget(block);
  block.owner = this;
  for (C_Cursor* cursor : block.cursors)
    cursor->buffer_ = this;
  for (Location* location : block.locations)
    location->PlaceAt(&block, location->Index(), location->Column());
}

void Buffer::ReserveBlocks(size_t count) {
  blocks_.Reserve(count);
  lineStarts_.Reserve(count);
  charStarts_.Reserve(count);
}

void Buffer::InsertBlockAfter(int32_t index, std::unique_ptr<Fcb> block) {
  index = std::clamp(index, -1, BlockCount() - 1);
  TakeOver(*block);
  blocks_.insert(static_cast<size_t>(index + 1), block.get());
  block.release();
  Linked(static_cast<size_t>(index + 1));
}

std::unique_ptr<Fcb> Buffer::UnlinkBlock(int32_t index) {
  if (index < 0 || index >= BlockCount())
    return nullptr;
  Unlinked(static_cast<size_t>(index));
  std::unique_ptr<Fcb> block(blocks_[static_cast<size_t>(index)]);
  blocks_.erase(static_cast<size_t>(index));
  return block;
}

std::unique_ptr<Fcb> Buffer::RemoveBlock(int32_t index) {
  Fcb* block = Block(index);
  if (!block)
    return nullptr;
  Fcb* before = Block(index - 1);
  Fcb* after = Block(index + 1);
  Fcb* target = before ? before : after;
  int32_t line = before ? before->Count() - 1 : 0;
  int32_t column = before ? before->lines.back().Length() : 0;
  ForgetChangedLines(*block);
  // From the back, with no copy of the registry: each position leaves it in turn.
  for (size_t i = block->cursors.size(); i-- > 0;) {
    C_Cursor* cursor = block->cursors.begin()[i];
    if (target)
      cursor->PlaceAt(target, line, column);
    else
      cursor->Detach();
  }
  for (size_t i = block->locations.size(); i-- > 0;) {
    Location* location = block->locations.begin()[i];
    if (target)
      location->PlaceAt(target, line, column);
    else
      location->Set();
  }
  return UnlinkBlock(index);
}

// A line that cannot be wider than the widest one is not measured: each tab adds at most a tab
// width less one column, and the counts of a line on the heap are kept by its edits.
void Buffer::NoteLineWidth(const C_Line& line) {
  int64_t most = line.Length() + int64_t{line.TabCount()} * (TabWidthOf(owner_) - 1);
  if (most <= widest_ - 2)
    return;
  int32_t width = line.DisplayWidth(owner_, -1);
  if (width > widest_ - 2) {
    widest_ = width + 2;
    WidthChanged();
  }
}

void Buffer::RecomputeWidth() {
  widest_ = 2;
  WidthChanged();
  int32_t widest = 0;
  for (Fcb* block : blocks_)
    for (const C_Line& line : block->lines)
      widest = std::max(widest, line.DisplayWidth(owner_, -1));
  widest_ = widest + 2;
  WidthChanged();
}

void Buffer::ForgetElementWidths() {
  for (Fcb* block : blocks_)
    for (const C_Line& line : block->lines)
      if (ElementList* elements = line.Elements())
        elements->ForgetWidthsFrom(0);
}

// The lines behind the split line go to a new block first, so the tail goes in at the front of
// it without moving the lines of the split line's block.
C_Line* Buffer::SplitLineAt(Fcb* block, int32_t lineIndex, int32_t column, bool shrink) {
  C_Line* line = block ? block->Line(lineIndex) : nullptr;
  if (!line)
    return nullptr;
  column = std::clamp(column, 0, line->Length());
  int32_t tailLength = line->Length() - column;
  C_Line tail(C_Line::RoundCapacity(tailLength), line->Text() + column, tailLength);
  // A tail that cannot go in leaves only an extra block boundary. The new block has room for every
  // position of this one, so nothing after it fails.
  Fcb* next = block->SplitAfter(lineIndex + 1, false);
  next->InsertLine(0, std::move(tail));
  for (size_t i = block->cursors.size(); i-- > 0;) {
    C_Cursor* cursor = block->cursors.begin()[i];
    if (cursor->Index() == lineIndex && cursor->Column() > column)
      cursor->PlaceAt(next, 0, cursor->Column() - column);
  }
  for (size_t i = block->locations.size(); i-- > 0;) {
    Location* location = block->locations.begin()[i];
    if (location->Index() == lineIndex && location->Column() > column)
      location->PlaceAt(next, 0, location->Column() - column);
  }
  block->Line(lineIndex)->Truncate(column, shrink);
  return next->Line(0);
}

void Buffer::LineChanged(Fcb& block, C_Line& line, bool added) noexcept {
  ChangeScope scope(this);
  TextChanged(block);
  NoteLineWidth(line);
  int32_t index = block.IndexOf(&line);
  for (Location* where : block.locations) {
    if (where->Index() != index)
      continue;
    if (ChangedLine* entry = EntryOf(*where)) {
      entry->added = entry->added || added;
      return;
    }
  }
  // When memory runs out the line stays uncoloured until its next rescan; the edit is made.
  try {
    // Room first, growing the list as push_back would: the position is then placed without fail.
    if (changedLines_.size() == changedLines_.capacity())
      changedLines_.reserve(std::max<size_t>(16, 2 * changedLines_.size()));
    std::unique_ptr<Location> where;
    if (spareLocations_.empty()) {
      where = std::make_unique<Location>();
    } else {
      where = std::move(spareLocations_.back());
      spareLocations_.pop_back();
    }
    where->PlaceAt(&block, index, 0);
    where->changeEntry_ = changedLines_.size();
    changedLines_.push_back({std::move(where), added});
  } catch (...) {
    line.FreeElements();
  }
}

Buffer::ChangedLine* Buffer::EntryOf(const Location& where) noexcept {
  size_t k = where.changeEntry_;
  return k < changedLines_.size() && changedLines_[k].where.get() == &where ? &changedLines_[k] : nullptr;
}

void Buffer::NoteCharacters(int32_t inserted, int32_t deleted) noexcept {
  pending_.inserted += inserted;
  pending_.deleted += deleted;
}

void Buffer::NoteLineDelta(int32_t delta) noexcept { pending_.lineDelta += delta; }

void Buffer::NoteModified() noexcept {
  ChangeScope scope(this);
  pending_.modified = true;
}

void Buffer::NoteRecolour() noexcept {
  ChangeScope scope(this);
  pending_.recolour = true;
}

void Buffer::NoteBeforeDelete(const C_Line& line) {
  if (!line.Elements() && (!owner_ || owner_->WantsUnscannedText()))
    pending_.unscannedBefore.push_back(C_Line::Make(line.View()));
}

void Buffer::ForgetChangedLine(const Fcb& block, const C_Line* line) noexcept {
  ForgetChangedLinesWhere(block, [line](const Location& where) { return where.Line() == line; });
}

void Buffer::ForgetChangedLines(const Fcb& block) noexcept {
  ForgetChangedLinesWhere(block, [](const Location&) { return true; });
}

// Only the block's positions can mark its lines. Each forgotten mark leaves the block's list,
// which moves its last entry into the freed place: the walk goes from the end.
template <class Gone>
void Buffer::ForgetChangedLinesWhere(const Fcb& block, Gone gone) noexcept {
  for (size_t i = block.locations.size(); i-- > 0;) {
    if (i >= block.locations.size())
      continue;
    Location* where = block.locations.begin()[i];
    ChangedLine* entry = EntryOf(*where);
    if (entry && gone(*where))
      SpareLocation(std::move(entry->where));
  }
}

void Buffer::SpareLocation(std::unique_ptr<Location> where) noexcept {
  where->Set();
  where->changeEntry_ = Location::kNoEntry;
  try {
    spareLocations_.push_back(std::move(where));
  } catch (...) {
  }
}

// The changed lines are handed over as lines: nothing moves them while the owner looks at them.
// A line whose block went away in the meantime has left the text.
void Buffer::CollectChangedLines(TextChange& change) noexcept {
  for (ChangedLine& entry : changedLines_) {
    if (!entry.where)
      continue;
    if (C_Line* line = entry.where->Line()) {
      try {
        change.lines.push_back({line, entry.added});
      } catch (...) {
        line->FreeElements();
      }
    }
    SpareLocation(std::move(entry.where));
  }
  changedLines_.clear();
}

// Colouring is derived from the text: when the owner cannot take the change (memory ran out), its
// lines stay uncoloured until their next rescan instead of failing an edit that is already made.
void Buffer::ReportChange() noexcept {
  if (pending_.Empty() && changedLines_.empty())
    return;
  TextChange change;
  std::swap(change, pending_);
  std::swap(pending_, spare_);
  CollectChangedLines(change);
  try {
    if (owner_)
      owner_->TextChanged(change);
    else
      DropColouring(change);
  } catch (...) {
    for (TextChange::Line& entry : change.lines)
      entry.line->FreeElements();
  }
  change.lines.clear();
  change.unscannedBefore.clear();
  change.inserted = change.deleted = change.lineDelta = 0;
  change.modified = change.recolour = false;
  spare_ = std::move(change);
}

bool Buffer::MakeRoomToInsert(const C_Cursor& at, Buffer& source, const C_Cursor* end, size_t positions,
                              size_t blocks) {
  if (source.blocks_.empty())
    return true;
  Fcb* block = at.Block();
  int32_t index = at.Index();
  C_Line* line = block->Line(index);
  int32_t column = std::min(at.Column(), line->Length());
  C_Line& opening = source.blocks_.front()->lines.front();
  if (source.blocks_.size() == 1 && source.blocks_.front()->Count() == 1) {
    // Within the line only the end may change block.
    if (end && end->Block() != block)
      block->cursors.Reserve(1);
    return line->Reserve(line->Length() + opening.Length());
  }
  Fcb* last = source.blocks_.back();
  C_Line& closing = last->lines.back();
  // Positions behind the column follow the tail to the last line: room for them there.
  auto behind = [&](int32_t positionIndex, int32_t positionColumn) {
    return positionIndex == index && positionColumn > column;
  };
  size_t cursors = 2 + positions, locations = positions;
  for (C_Cursor* cursor : block->cursors)
    cursors += behind(cursor->index_, cursor->column_);
  for (Location* location : block->locations)
    locations += behind(location->Index(), location->Column());
  if (!closing.Reserve(closing.Length() + line->Length() - column) || !line->Reserve(column + opening.Length()))
    return false;
  if (index + 1 < block->Count())
    block->SplitAfter(index + 1, false);
  last->cursors.Reserve(cursors);
  last->locations.Reserve(locations);
  ReserveBlocks(source.blocks_.size() + blocks);
  return true;
}

// The source's lines go in between the two halves of the line at the cursor: the first joins the
// head, the last takes the tail. Everything that can fail (room in both lines, in the registries
// and in the block lists, a block boundary behind the line) comes before anything moves, so the
// insertion happens whole or not at all.
int32_t Buffer::InsertBuffer(C_Cursor& at, Buffer& source, C_Cursor* end) {
  if (at.Buf() != this || &source == this)
    return 0;
  if (source.blocks_.empty()) {
    if (end)
      end->CopyFrom(at);
    return 1;
  }
  ChangeScope scope(this);
  if (!MakeRoomToInsert(at, source, end))
    return 0;
  Fcb* block = at.Block();
  int32_t index = at.Index();
  int32_t number = at.LineNumber();
  C_Line* line = block->Line(index);
  int32_t column = std::min(at.Column(), line->Length());
  Fcb* first = source.blocks_.front();
  Fcb* last = source.blocks_.back();
  C_Line& opening = first->lines.front();
  C_Line& closing = last->lines.back();
  int32_t lines = 0;
  for (Fcb* added : source.blocks_)
    lines += added->Count();
  int32_t tailLength = line->Length() - column;
  int32_t closingLength = closing.Length();
  // Positions behind the column follow the tail.
  auto behind = [&](int32_t positionIndex, int32_t positionColumn) {
    return positionIndex == index && positionColumn > column;
  };
  if (lines == 1) {
    line->Insert(opening.Text(), opening.Length(), column);
    for (C_Cursor* cursor : block->cursors)
      if (behind(cursor->index_, cursor->column_))
        cursor->column_ += closingLength;
    for (Location* location : block->locations)
      if (behind(location->Index(), location->Column()))
        location->PlaceAt(block, index, location->Column() + closingLength);
    LineChanged(*block, *line);
    if (end)
      end->PlaceAt(block, index, column + closingLength);
    return 1;
  }
  C_Line tailCarrier(0, nullptr, 0);  // carries only the host's attribute: no array
  // Nothing below allocates.
  closing.Insert(line->Text() + column, tailLength, closingLength);
  line->Truncate(column, false);
  line->Insert(opening.Text(), opening.Length(), column);
  int32_t closingIndex = last->Count() - 1;
  for (size_t i = block->cursors.size(); i-- > 0;) {
    C_Cursor* cursor = block->cursors.begin()[i];
    if (behind(cursor->index_, cursor->column_))
      cursor->PlaceAt(last, closingIndex, cursor->column_ - column + closingLength);
  }
  for (size_t i = block->locations.size(); i-- > 0;) {
    Location* location = block->locations.begin()[i];
    if (behind(location->Index(), location->Column()))
      location->PlaceAt(last, closingIndex, location->Column() - column + closingLength);
  }
  // The host's line attributes are split and joined as by a split and two joins.
  line->SplitAttributes(owner_, tailCarrier, number, column);
  line->JoinAttributes(owner_, opening, number);
  closing.JoinAttributes(owner_, tailCarrier, number + lines - 1);
  // Erasing a line may move the block's lines: the last one is looked up again.
  first->EraseLine(0);
  if (first->Count() == 0) {
    source.blocks_.erase(0);
    delete first;
  }
  C_Line& closed = last->lines.back();
  closingIndex = last->Count() - 1;
  // Linked in all at once; only the new blocks are counted.
  auto blockIndex = static_cast<size_t>(block->Index()) + 1;
  source.ForgetChanges();
  for (Fcb* added : source.blocks_) {
    TakeOver(*added);
    NoteLineDelta(added->Count());
  }
  size_t count = source.blocks_.size();
  blocks_.insert(blockIndex, count, nullptr);
  for (size_t i = 0; i < count; ++i)
    blocks_[blockIndex + i] = source.blocks_[i];
  source.blocks_.clear();
  source.Emptied();
  indexedBefore_ = std::min(indexedBefore_, blockIndex);
  if (changedFrom_ != kNoBlock && changedFrom_ > blockIndex)
    changedFrom_ += count;
  lineStarts_.InsertEmpty(blockIndex, count);
  charStarts_.InsertEmpty(blockIndex, count);
  for (size_t i = blockIndex; i < blockIndex + count; ++i)
    Changed(*blocks_[i]);
  LineChanged(*block, *line);
  LineChanged(*last, closed, true);
  if (end)
    end->PlaceAt(last, closingIndex, closingLength);
  return 1;
}

std::u16string Buffer::Text() const {
  std::u16string text;
  for (Fcb* block : blocks_)
    for (const C_Line& line : block->lines) {
      if (&line != &blocks_.front()->lines.front())
        text += u'\n';
      text += line.View();
    }
  return text;
}

const AnsiCodePage& Buffer::CodePage() const {
  return owner_ ? owner_->CodePage() : Latin1CodePage::Instance();
}

void Buffer::AdoptBlocks(Buffer& from) {
  if (from.blocks_.empty())
    from.blocks_.push_back(OneEmptyLineBlock(&from).release());
  size_t count = from.blocks_.size();
  // The positions on the old text are let go with it and come back to the new first line.
  size_t cursors = 0, locations = 0;
  for (size_t i = 0; i < blocks_.size(); ++i) {
    cursors += blocks_[i]->cursors.size();
    locations += blocks_[i]->locations.size();
  }
  from.blocks_[0]->cursors.Reserve(cursors);
  from.blocks_[0]->locations.Reserve(locations);
  blocks_.Reserve(count);
  lineStarts_.Reserve(count + 1);
  charStarts_.Reserve(count + 1);
  ForgetChanges();
  DeleteBlocks();
  from.ForgetChanges();
  for (size_t i = 0; i < count; ++i) {
    TakeOver(*from.blocks_[i]);
    blocks_.push_back(from.blocks_[i]);
  }
  from.blocks_.clear();
  from.Emptied();
  Emptied();
  lineStarts_.InsertEmpty(0, blocks_.size());
  charStarts_.InsertEmpty(0, blocks_.size());
  changedFrom_ = 0;
}

void Buffer::ReplaceText(std::u16string_view text) {
  Buffer lines(owner_, NoBlocks{});
  lines.AppendLines(text);
  AdoptBlocks(lines);
  widest_ = lines.widest_;
  WidthChanged();
}

}  // namespace zv
