// Edits at a cursor: characters in and out of its line, line splits and joins, and the exchange
// of the host's line attributes that goes with them.
#include <algorithm>
#include <new>
#include <string>

#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/ChangeScope.h"
#include "text/Location.h"
#include "text/UndoHistory.h"

namespace zv {

namespace {

// With expand tabs on, each tab becomes the spaces that reach the next tab stop.
std::u16string ExpandTabs(const char16_t* text, int32_t count, int32_t displayColumn, int32_t tabWidth) {
  std::u16string out;
  out.reserve(static_cast<size_t>(count));
  int32_t d = displayColumn;
  for (int32_t i = 0; i < count; ++i) {
    if (text[i] == u'\t') {
      int32_t spaces = tabWidth - d % tabWidth;
      out.append(static_cast<size_t>(spaces), u' ');
      d += spaces;
    } else {
      out += text[i];
      ++d;
    }
  }
  return out;
}

}  // namespace

std::u16string_view C_Cursor::Typed(const char16_t* text, int32_t count, std::u16string& expanded) const {
  EditOwner* owner = Owner();
  if (!owner || !owner->ExpandTabs() || std::find(text, text + count, u'\t') == text + count)
    return {text, static_cast<size_t>(count)};
  expanded = ExpandTabs(text, count, DisplayColumn(-1), TabWidthOf(owner));
  return expanded;
}

int32_t C_Cursor::Insert(const char16_t* text, int32_t count, bool recordUndo) {
  if (!buffer_ || !text || count <= 0)
    return 0;
  column_ = std::min(column_, Line()->Length());
  std::u16string expanded;
  std::u16string_view typed = Typed(text, count, expanded);
  return InsertVerbatim(typed.data(), static_cast<int32_t>(typed.size()), recordUndo);
}

int32_t C_Cursor::InsertVerbatim(const char16_t* text, int32_t count, bool recordUndo) {
  if (!buffer_ || !text || count <= 0)
    return 0;
  ChangeScope scope(buffer_);
  column_ = std::min(column_, Line()->Length());
  if (Line()->Insert(text, count, column_) != count)
    return 0;
  // An edit happens with its undo record or not at all.
  if (recordUndo) {
    if (UndoHistory* history = History()) {
      try {
        history->RecordInsert(*this, count);
      } catch (...) {
        Line()->Delete(column_, count);
        return 0;
      }
    }
  }
  buffer_->NoteCharacters(count, 0);
  buffer_->LineChanged(*block_, *Line());
  return count;
}

int32_t C_Cursor::StretchCount(int32_t count) const noexcept {
  int32_t room = Line()->Length() - column_;
  if (room < 0 || count < -1)
    return -1;
  return count == -1 ? room : count <= room ? count : -1;
}

int32_t C_Cursor::Delete(int32_t count, bool recordUndo, bool moveOthers) {
  if (!buffer_ || (count = StretchCount(count)) < 0)
    return 0;
  int32_t column = column_;
  if (count == 0)
    return 1;
  ChangeScope scope(buffer_);
  // The record first: when it cannot be made, nothing has changed.
  if (recordUndo) {
    if (UndoHistory* history = History())
      history->RecordDelete(*this, Line()->Text() + column, count);
  }
  if (moveOthers) {
    for (C_Cursor* other : block_->cursors) {
      if (other == this || other->index_ != index_ || other->column_ <= column)
        continue;
      other->column_ = other->column_ >= column + count ? other->column_ - count : column;
    }
  }
  try {
    buffer_->NoteBeforeDelete(*Line());
  } catch (...) {
    // Only the colouring's restart is lost; the recorded deletion still happens.
  }
  Line()->Delete(column, count);
  buffer_->NoteCharacters(0, count);
  buffer_->LineChanged(*block_, *Line());
  return 1;
}

int32_t C_Cursor::Replace(int32_t count, const char16_t* text, int32_t textCount, bool verbatim) {
  if (!buffer_ || textCount < 0 || (textCount > 0 && !text) || (count = StretchCount(count)) < 0)
    return 0;
  ChangeScope scope(buffer_);
  int32_t column = column_;
  // Everything the text needs is made before the old characters go: the text as it goes in, its
  // room in the line (a deletion keeps the line's memory) and its undo record.
  std::u16string expanded;
  std::u16string_view typed = textCount <= 0 ? std::u16string_view()
                              : verbatim   ? std::u16string_view(text, static_cast<size_t>(textCount))
                                           : Typed(text, textCount, expanded);
  auto typedCount = static_cast<int32_t>(typed.size());
  if (typedCount > C_Line::kMaxLength - Line()->Length() || !Line()->Reserve(Line()->Length() + typedCount))
    return 0;
  if (UndoHistory* history = History())
    history->PrepareInsert(2);
  // Other cursors beyond the column follow the change of length once, after both halves.
  std::vector<std::pair<C_Cursor*, int32_t>> others;
  for (C_Cursor* other : block_->cursors)
    if (other != this && other->index_ == index_ && other->column_ > column)
      others.emplace_back(other, other->column_);
  Delete(count, true, false);
  int32_t inserted = typedCount > 0 ? InsertVerbatim(typed.data(), typedCount, true) : 0;
  int32_t delta = inserted - count;
  for (auto& [other, was] : others) {
    if (other->index_ == index_)
      other->column_ = ColumnAfterReplace(was, column, count, delta);
  }
  return 1;
}

int32_t C_Cursor::SplitLine(bool restore, bool autoIndent) {
  if (!buffer_)
    return 0;
  ChangeScope scope(buffer_);
  column_ = std::min(column_, Line()->Length());
  Fcb* block = block_;
  int32_t index = index_;
  int32_t column = column_;
  int32_t number = LineNumber();
  EditOwner* owner = Owner();
  UndoHistory* history = autoIndent && owner ? History() : nullptr;
  std::unique_ptr<Undo> record;
  if (history)
    record = history->PrepareInsertRegion({column, number, buffer_}, {0, number + 1, buffer_});
  // A line split to be joined again keeps its memory, so that the join cannot fail.
  C_Line* added = buffer_->SplitLineAt(block, index, column, !restore);
  if (!added)
    return 0;
  Fcb* addedBlock = buffer_->BlockOfLine(number + 1);
  buffer_->NoteLineDelta(1);
  buffer_->LineChanged(*block, *block->Line(index));
  PlaceAt(addedBlock, number + 1 - addedBlock->FirstLine(), 0);
  wantedValid_ = false;
  if (autoIndent && owner) {
    if (history)
      history->Commit(std::move(record));
    ToLineEnd();
    // The new line's indentation is part of the line break: when it cannot be made, the split and
    // its record are taken back (the split line kept its memory for the join).
    try {
      owner->IndentNewLine(*this);
    } catch (...) {
      PlaceAt(block, index, column);
      JoinNext();
      if (history)
        history->TakeBackNewest();
      throw;
    }
  }
  Fcb* tail = addedBlock;
  int32_t tailIndex = number + 1 - addedBlock->FirstLine();
  if (autoIndent && owner) {
    // What the indenter did may have moved lines: both are found again by number.
    block = buffer_->BlockOfLine(number);
    index = number - block->FirstLine();
    tail = buffer_->BlockOfLine(number + 1);
    tailIndex = number + 1 - tail->FirstLine();
  }
  added = tail->Line(tailIndex);
  block->Line(index)->SplitAttributes(owner, *added, number, column);
  buffer_->LineChanged(*tail, *added, true);
  if (restore)
    PlaceAt(block, index, column);
  return 1;
}

// The join itself comes first and needs no memory but what it makes room for beforehand; the
// merge of two blocks after it is only an economy.
int32_t C_Cursor::JoinNext() {
  if (!buffer_)
    return 0;
  ChangeScope scope(buffer_);
  Fcb* block = block_;
  bool last = index_ == block->Count() - 1;
  Fcb* nextBlock = last ? block->Next() : block;
  if (!nextBlock)
    return 0;
  int32_t nextIndex = last ? 0 : index_ + 1;
  C_Line* next = nextBlock->Line(nextIndex);
  C_Line* line = Line();
  int32_t number = LineNumber();
  int32_t oldLength = line->Length();
  // Room first: a join that cannot be made leaves both lines as they were. A line split to be
  // joined again kept its memory and its block its registries' room, so that join needs none
  // (the next line's mark as changed, made by the split, is dropped first: it needs no room).
  if (!line->Reserve(oldLength + next->Length()))
    return 0;
  buffer_->ForgetChangedLine(*nextBlock, next);
  if (nextBlock != block) {
    block->cursors.Reserve(static_cast<size_t>(std::count_if(nextBlock->cursors.begin(), nextBlock->cursors.end(),
                                                             [](const C_Cursor* c) { return c->index_ == 0; })));
    block->locations.Reserve(static_cast<size_t>(std::count_if(nextBlock->locations.begin(), nextBlock->locations.end(),
                                                               [](const Location* l) { return l->Index() == 0; })));
  }
  line->Insert(next->Text(), next->Length(), oldLength);
  int32_t index = index_;
  for (size_t i = nextBlock->cursors.size(); i-- > 0;) {
    C_Cursor* cursor = nextBlock->cursors.begin()[i];
    if (cursor->index_ == nextIndex)
      cursor->PlaceAt(block, index, cursor->column_ + oldLength);
  }
  for (size_t i = nextBlock->locations.size(); i-- > 0;) {
    Location* location = nextBlock->locations.begin()[i];
    if (location->Index() == nextIndex)
      location->PlaceAt(block, index, location->Column() + oldLength);
  }
  line->JoinAttributes(Owner(), *next, number);
  buffer_->NoteLineDelta(-1);
  nextBlock->EraseLine(nextIndex);
  if (nextBlock->Count() == 0)
    buffer_->UnlinkBlock(nextBlock->Index());
  buffer_->LineChanged(*block, *line);
  if (last && block->Next()) {
    try {
      block->MergeNext();
    } catch (const std::bad_alloc&) {
    }
  }
  return 1;
}

}  // namespace zv
