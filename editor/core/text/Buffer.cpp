#include "text/Buffer.h"

#include <algorithm>

#include "text/AnsiCodePage.h"
#include "text/C_Cursor.h"
#include "text/Location.h"

namespace zv {

namespace {

std::unique_ptr<Fcb> OneEmptyLineBlock(Buffer* owner) {
  auto block = std::make_unique<Fcb>(owner);
  block->lines.push_back(C_Line::Make(16, nullptr, 0));
  return block;
}

}  // namespace

Buffer::Buffer(EditOwner* owner) : owner_(owner) {
  blocks_.push_back(OneEmptyLineBlock(this));
  Renumber(0);
  WidthChanged();
}

Buffer::Buffer(EditOwner* owner, NoBlocks) : owner_(owner) {}

Buffer::~Buffer() {
  // Last block first, so that no block outlives the blocks its registered positions point into.
  while (!blocks_.empty())
    blocks_.pop_back();
}

void Buffer::Clear() {
  while (!blocks_.empty())
    blocks_.pop_back();
  blocks_.push_back(OneEmptyLineBlock(this));
  Renumber(0);
}

size_t Buffer::BlockIndexOf(int32_t number) const noexcept {
  size_t count = firstLines_.size();
  if (number < 0 || count == 0 || count != blocks_.size())
    return kNoBlock;
  // Most look-ups are near the last one; the others start where the block would be if every block
  // held the average number of lines, which for a loaded text is exact. The search then gallops
  // from there, so it stays short even when the blocks are uneven.
  size_t i = lastBlock_;
  auto holds = [&](size_t k) { return firstLines_[k] <= number && (k + 1 == count || number < firstLines_[k + 1]); };
  if (i >= count || !holds(i)) {
    i = std::min(static_cast<size_t>(number * blocksPerLine_), count - 1);
    if (!holds(i)) {
      // [low, high) holds the block: firstLines_[low] <= number < firstLines_[high].
      size_t low = i, high = i;
      if (firstLines_[i] > number) {
        for (size_t step = 1;; step *= 2) {
          if (step >= high) {
            low = 0;
            break;
          }
          if (firstLines_[high - step] <= number) {
            low = high - step;
            break;
          }
          high -= step;
        }
      } else {
        for (size_t step = 1;; step *= 2) {
          if (low + step >= count) {
            high = count;
            break;
          }
          if (firstLines_[low + step] > number) {
            high = low + step;
            break;
          }
          low += step;
        }
      }
      auto first = firstLines_.begin() + static_cast<std::ptrdiff_t>(low);
      auto after = std::upper_bound(first, firstLines_.begin() + static_cast<std::ptrdiff_t>(high), number);
      if (after == first)
        return kNoBlock;
      i = static_cast<size_t>(after - firstLines_.begin()) - 1;
    }
    lastBlock_ = i;
  }
  // Only the last block can end before the number.
  if (i + 1 == count && number - firstLines_[i] >= blocks_[i]->Count())
    return kNoBlock;
  return i;
}

Fcb* Buffer::BlockOfLine(int32_t number) const noexcept {
  size_t i = BlockIndexOf(number);
  return i == kNoBlock ? nullptr : blocks_[i].get();
}

// The line's slot is read straight from the block: the block's own fields are not needed.
C_Line* Buffer::LineAt(int32_t number) const noexcept {
  size_t i = BlockIndexOf(number);
  return i == kNoBlock ? nullptr : blocks_[i]->lines.At(static_cast<size_t>(number - firstLines_[i]));
}

int32_t Buffer::LastLineNumber() const noexcept {
  if (blocks_.empty())
    return -1;
  const Fcb& last = *blocks_.back();
  return last.firstLine + last.Count() - 1;
}

bool Buffer::IsEmptyText() const noexcept {
  return blocks_.size() == 1 && blocks_[0]->Count() == 1 && blocks_[0]->lines[0]->Length() == 0;
}

void Buffer::AppendBlock(std::unique_ptr<Fcb> block) {
  InsertBlockAfter(BlockCount() - 1, std::move(block));
}

int32_t Buffer::AppendLine(std::unique_ptr<C_Line> line) {
  if (blocks_.empty())
    AppendBlock(std::make_unique<Fcb>(this));
  Fcb* last = blocks_.back().get();
  if (last->Count() >= last->capacity)
    last = last->SplitHalf();
  return last->AppendLine(std::move(line));
}

int32_t Buffer::AppendLineBulk(std::unique_ptr<C_Line> line) {
  Fcb* last = blocks_.empty() ? nullptr : blocks_.back().get();
  if (!last || last->Count() > 2 * last->capacity / 3) {
    AppendBlock(std::make_unique<Fcb>(this));
    last = blocks_.back().get();
  }
  int32_t done = last->AppendLine(std::move(line));
  Renumber(last->index);
  return done;
}

void Buffer::TakeOver(Fcb& block) {
  block.owner = this;
  for (C_Cursor* cursor : block.cursors)
    cursor->buffer_ = this;
  for (Location* location : block.locations)
    location->Place(&block, location->Line(), location->Column());
}

void Buffer::InsertBlockAfter(int32_t index, std::unique_ptr<Fcb> block) {
  index = std::clamp(index, -1, BlockCount() - 1);
  TakeOver(*block);
  blocks_.insert(blocks_.begin() + (index + 1), std::move(block));
  Renumber(index + 1);
}

std::unique_ptr<Fcb> Buffer::UnlinkBlock(int32_t index) {
  if (index < 0 || index >= BlockCount())
    return nullptr;
  std::unique_ptr<Fcb> block = std::move(blocks_[static_cast<size_t>(index)]);
  blocks_.erase(blocks_.begin() + index);
  Renumber(index);
  return block;
}

std::unique_ptr<Fcb> Buffer::RemoveBlock(int32_t index) {
  Fcb* block = Block(index);
  if (!block)
    return nullptr;
  Fcb* before = Block(index - 1);
  Fcb* after = Block(index + 1);
  Fcb* target = before ? before : after;
  C_Line* line = before ? before->lines.back().get() : after ? after->lines.front().get() : nullptr;
  int32_t column = before ? line->Length() : 0;
  for (C_Cursor* cursor : block->cursors.Snapshot()) {
    if (target)
      cursor->Place(target, line, column);
    else
      cursor->Detach();
  }
  for (Location* location : block->locations.Snapshot()) {
    if (target)
      location->Place(target, line, column);
    else
      location->Set();
  }
  return UnlinkBlock(index);
}

void Buffer::Renumber(int32_t fromIndex) {
  fromIndex = std::max(fromIndex, 0);
  firstLines_.resize(blocks_.size());
  for (int32_t i = fromIndex; i < BlockCount(); ++i) {
    Fcb& block = *blocks_[static_cast<size_t>(i)];
    const Fcb* before = i == 0 ? nullptr : blocks_[static_cast<size_t>(i) - 1].get();
    block.index = i;
    block.firstLine = before ? before->firstLine + before->Count() : 0;
    firstLines_[static_cast<size_t>(i)] = block.firstLine;
  }
  // A guess only: appends at the end that need no renumbering leave it a little high.
  blocksPerLine_ = static_cast<double>(blocks_.size()) / std::max(LastLineNumber() + 1, 1);
}

void Buffer::NoteLineWidth(const C_Line& line) {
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
  for (auto& block : blocks_)
    for (auto& line : block->lines)
      widest = std::max(widest, line->DisplayWidth(owner_, -1));
  widest_ = widest + 2;
  WidthChanged();
}

void Buffer::ForgetElementWidths() {
  for (auto& block : blocks_)
    for (auto& line : block->lines)
      if (line->elements)
        for (ColorElement& element : *line->elements)
          element.width = -1;
}

C_Line* Buffer::SplitLineAt(Fcb* block, int32_t lineIndex, int32_t column) {
  C_Line* line = block ? block->Line(lineIndex) : nullptr;
  if (!line)
    return nullptr;
  column = std::clamp(column, 0, line->Length());
  int32_t tailLength = line->Length() - column;
  auto tail = C_Line::Make(C_Line::RoundCapacity(tailLength), line->Text() + column, tailLength);
  C_Line* added = tail.get();
  // The tail goes in behind the split line, and from there the lines go to a new block: the
  // blocks are numbered once, when it is linked.
  block->lines.insert(block->lines.begin() + (lineIndex + 1), std::move(tail));
  Fcb* next = block->SplitAfter(lineIndex + 1, false);
  for (C_Cursor* cursor : block->cursors.Snapshot())
    if (cursor->Line() == line && cursor->Column() > column)
      cursor->Place(next, added, cursor->Column() - column);
  for (Location* location : block->locations.Snapshot())
    if (location->Line() == line && location->Column() > column)
      location->Place(next, added, location->Column() - column);
  line->Truncate(column, true);
  return added;
}

// Colouring is derived from the text: when the owner cannot rescan (memory ran out), the line
// stays uncoloured until its next rescan instead of failing an edit that is already recorded.
int32_t Buffer::LineChanged(C_Line& line) noexcept {
  NoteLineWidth(line);
  if (owner_) {
    try {
      return owner_->LineChanged(line);
    } catch (...) {
    }
  }
  line.FreeElements();
  return 0;
}

int32_t Buffer::InsertBuffer(C_Cursor& at, Buffer& source, C_Cursor* end) {
  if (at.Buf() != this || &source == this)
    return 0;
  if (source.blocks_.empty()) {
    if (end)
      end->CopyFrom(at);
    return 1;
  }
  at.SplitLine(true, false);
  C_Cursor second(this, at.LineNumber() + 1, 0);
  int32_t index = at.Block()->index;
  // Linked in all at once, then numbered once.
  for (auto& block : source.blocks_)
    TakeOver(*block);
  blocks_.insert(blocks_.begin() + (index + 1), std::make_move_iterator(source.blocks_.begin()),
                 std::make_move_iterator(source.blocks_.end()));
  source.blocks_.clear();
  source.Renumber(0);
  Renumber(index);
  at.JoinNext();
  second.ToLine(second.LineNumber() - 1);
  second.ToLineEnd();
  second.JoinNext();
  Renumber(0);
  if (end)
    end->CopyFrom(second);
  return 1;
}

std::u16string Buffer::Text() const {
  std::u16string text;
  for (auto& block : blocks_)
    for (auto& line : block->lines) {
      if (&line != &blocks_.front()->lines.front())
        text += u'\n';
      text += line->View();
    }
  return text;
}

const AnsiCodePage& Buffer::CodePage() const {
  return owner_ ? owner_->CodePage() : Latin1CodePage::Instance();
}

void Buffer::AdoptBlocks(Buffer& from) {
  while (!blocks_.empty())
    blocks_.pop_back();
  for (auto& block : from.blocks_) {
    TakeOver(*block);
    blocks_.push_back(std::move(block));
  }
  from.blocks_.clear();
  from.Renumber(0);
  if (blocks_.empty())
    blocks_.push_back(OneEmptyLineBlock(this));
  Renumber(0);
}

}  // namespace zv
