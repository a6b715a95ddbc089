#include "text/UndoHistory.h"

#include <algorithm>
#include <new>
#include <optional>

#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/ChangeScope.h"
#include "text/EditOwner.h"
#include "text/Growth.h"
#include "text/UndoGroup.h"

namespace zv {

void UndoHistory::BeginGroup() noexcept {
  if (nesting_ == 0)
    nextOpensGroup_ = 1;
  ++nesting_;
}

void UndoHistory::EndGroup() noexcept {
  if (nesting_ <= 0)
    return;
  if (--nesting_ == 0)
    nextOpensGroup_ = 1;
}

void UndoHistory::Push(std::unique_ptr<zv::Undo> record) {
  record->opensGroup = nextOpensGroup_;
  bool opens = record->opensGroup != 0;
  UndoStack& target = *target_;
  target.push_back(std::move(record));
  if (&target == &undo_ && !redoing_) {
    redo_.clear();
    redoGroups_ = 0;
  }
  if (opens && &target == &undo_)
    ++undoGroups_;
  else if (opens && &target == &redo_)
    ++redoGroups_;
  if (nesting_ > 0)
    nextOpensGroup_ = 0;
  // The record is in: the change it belongs to sets the modified flag when it is reported.
  Buffer* buffer = target.back()->position.buffer;
  if (owner_ && buffer)
    buffer->NoteModified();
}

void UndoHistory::RecordInsert(const C_Cursor& at, int32_t count) {
  if (count <= 0)
    return;
  PositionTriple position = at.Triple();
  // Typing extends the newest insertion only where it continues it: same line, right after it.
  if (typingMerge_ && target_ == &undo_ && !undo_.empty() && undo_.back()->Kind() == UndoKind::InsertString) {
    auto& top = static_cast<UndoInsertStr&>(*undo_.back());
    if (top.position.buffer == position.buffer && top.position.line == position.line &&
        top.position.column + top.count == position.column) {
      top.count += count;
      // No new record, but still a change: the text is modified again after a save.
      position.buffer->NoteModified();
      return;
    }
  }
  if (target_ == &undo_ && !redoing_)
    typingMerge_ = 1;
  std::unique_ptr<zv::Undo> record = std::move(spareInsert_);
  if (record) {
    record->position = position;
    static_cast<UndoInsertStr&>(*record).count = count;
  } else {
    record = std::make_unique<UndoInsertStr>(position, count);
  }
  Push(std::move(record));
}

void UndoHistory::RecordDelete(const C_Cursor& at, const char16_t* chars, int32_t count) {
  if (count <= 0 || !chars)
    return;
  Push(std::make_unique<UndoDeleteStr>(at.Triple(), chars, count));
}

void UndoHistory::RecordInsertRegion(const C_Cursor& from, const C_Cursor& to) {
  // Nothing inserted, nothing to undo: an empty record would undo to nothing and redo to nothing.
  PositionTriple start = from.Triple(), end = to.Triple();
  if (start == end)
    return;
  Push(std::make_unique<UndoInsertRegion>(from.Triple(), to.Triple()));
}

void UndoHistory::RecordDeleteRegion(const PositionTriple& start, std::unique_ptr<Buffer> deleted) {
  if (deleted)
    Push(std::make_unique<UndoDeleteRegion>(start, std::move(deleted)));
}

std::unique_ptr<zv::Undo> UndoHistory::PrepareInsertRegion(const PositionTriple& from, const PositionTriple& to,
                                                            size_t records) {
  ReserveMore(*target_, records);
  return std::make_unique<UndoInsertRegion>(from, to);
}

std::unique_ptr<zv::Undo> UndoHistory::PrepareDeleteRegion(const PositionTriple& start, std::unique_ptr<Buffer> deleted) {
  ReserveMore(*target_, 1);
  return std::make_unique<UndoDeleteRegion>(start, std::move(deleted));
}

void UndoHistory::PrepareInsert(size_t records) {
  ReserveMore(*target_, records);
  if (!spareInsert_)
    spareInsert_ = std::make_unique<UndoInsertStr>(PositionTriple{}, 0);
}

void UndoHistory::Commit(std::unique_ptr<zv::Undo> record) noexcept {
  if (record)
    Push(std::move(record));
}

void UndoHistory::CommitInsertRegion(std::unique_ptr<zv::Undo> record, const PositionTriple& end) noexcept {
  if (!record || record->position == end)
    return;
  static_cast<UndoInsertRegion&>(*record).end = end;
  Push(std::move(record));
}

namespace {

// Room for count more records; the stack grows by doubling.
void Room(UndoStack& stack, size_t count) {
  if (stack.capacity() - stack.size() < count)
    stack.reserve(std::max(stack.capacity() * 2, stack.size() + count));
}

// A replacement recorded as one: the inserted text on top of the text it replaced, at one place.
bool IsReplacement(const UndoStack& from) {
  if (from.size() < 2)
    return false;
  const zv::Undo& inserted = *from.back();
  const zv::Undo& deleted = *from[from.size() - 2];
  return inserted.Kind() == UndoKind::InsertRegion && !inserted.opensGroup && deleted.Kind() == UndoKind::DeleteRegion &&
         deleted.position == inserted.position;
}

// A move recorded as two: text inserted at one place on top of the same text deleted elsewhere.
bool IsMove(const UndoStack& from) {
  return from.size() >= 2 && from.back()->Kind() == UndoKind::InsertRegion && !from.back()->opensGroup &&
         from[from.size() - 2]->Kind() == UndoKind::DeleteRegion;
}

bool IsString(const zv::Undo& record) {
  return record.Kind() == UndoKind::InsertString || record.Kind() == UndoKind::DeleteString;
}

}  // namespace

// The records of the group are applied one part at a time (a record, or a replacement as one) and
// kept until the group is through. When a part cannot be made (it changes nothing then), the parts
// made are taken back, newest first: a string record without memory, from the inverse it pushed;
// other parts by their inverse. Either way each record is back where it was, so nothing is lost;
// should a part made be impossible to take back, the group is left split between the two stacks
// where it stopped, each half a group of its own, and the next undo or redo goes on from there.
void UndoHistory::ReplayGroup(UndoStack& from) {
  size_t records = 0;
  for (size_t i = from.size(); i-- > 0;) {
    ++records;
    if (from[i]->opensGroup)
      break;
  }
  UndoStack& to = *target_;
  Room(to, records);
  // An insertion of characters in the group takes its record, made now.
  PrepareInsert(records);
  struct Part {
    size_t records;   // taken from the group, kept at the end of taken
    size_t inverses;  // pushed on the other stack
  };
  std::vector<Part> parts;
  parts.reserve(records);
  UndoStack taken;
  taken.reserve(records);
  bool opened = false;
  try {
    while (!from.empty() && !opened) {
      size_t before = to.size();
      bool replacement = IsReplacement(from);
      // A deletion of lines followed by characters typed where they were (a selection typed
      // over) leaves room for them in the line it joins.
      roomAtStart_ = 0;
      if (!replacement && from.size() >= 2 && from.back()->Kind() == UndoKind::InsertRegion && !from.back()->opensGroup &&
          from[from.size() - 2]->Kind() == UndoKind::DeleteString && from[from.size() - 2]->position == from.back()->position)
        roomAtStart_ = static_cast<const UndoDeleteStr&>(*from[from.size() - 2]).text.Length();
      if (replacement)
        ReplaceRegion(*this, static_cast<UndoInsertRegion&>(*from.back()),
                      static_cast<UndoDeleteRegion&>(*from[from.size() - 2]));
      else if (IsMove(from))
        replacement = MoveRegion(*this, static_cast<UndoInsertRegion&>(*from.back()),
                                 static_cast<UndoDeleteRegion&>(*from[from.size() - 2]));
      if (!replacement)
        from.back()->Apply(*this);
      size_t count = replacement ? 2 : 1;
      for (size_t i = 0; i < count; ++i) {
        opened = from.back()->opensGroup != 0;
        taken.push_back(std::move(from.back()));
        from.pop_back();
      }
      parts.push_back({count, to.size() - before});
    }
  } catch (...) {
    for (size_t p = parts.size(); p-- > 0;) {
      const Part& part = parts[p];
      if (!TakeBackPart(to, *taken.back(), part.records, part.inverses))
        break;
      for (size_t i = 0; i < part.inverses; ++i)
        PopInverse(to);
      for (size_t i = 0; i < part.records; ++i) {
        from.push_back(std::move(taken.back()));  // into the room it left
        taken.pop_back();
      }
    }
    throw;
  }
}

bool UndoHistory::TakeBackPart(UndoStack& to, const zv::Undo& applied, size_t records, size_t inverses) noexcept {
  try {
    if (records == 1 && inverses == 1 && IsString(applied)) {
      std::optional<C_Cursor> work;
      C_Cursor* caret = CaretFor(applied.position.buffer);
      if (!caret)
        caret = &work.emplace(applied.position.buffer, applied.position.line, 0);
      TakeBack(applied, *to.back(), *caret);
      return true;
    }
    // A region part goes back by its inverse, whose own inverse is dropped.
    UndoStack dropped;
    UndoStack* keep = target_;
    target_ = &dropped;
    try {
      if (inverses == 2 && IsReplacement(to))
        ReplaceRegion(*this, static_cast<UndoInsertRegion&>(*to.back()), static_cast<UndoDeleteRegion&>(*to[to.size() - 2]));
      else if (inverses == 1)
        to.back()->Apply(*this);
      else
        throw std::bad_alloc();
    } catch (...) {
      target_ = keep;
      throw;
    }
    target_ = keep;
    return true;
  } catch (...) {
    return false;
  }
}

void UndoHistory::PopInverse(UndoStack& to) noexcept {
  bool opens = to.back()->opensGroup != 0;
  to.pop_back();
  if (opens)
    --(&to == &undo_ ? undoGroups_ : redoGroups_);
}

int32_t UndoHistory::Replay(UndoStack& from, int32_t& groups, int32_t n) {
  if (n < 0 || groups < n)
    return 0;
  // Whatever is typed next starts a record of its own.
  typingMerge_ = 0;
  for (int32_t i = 0; i < n; ++i) {
    // One step is one change, reported when the step ends.
    std::optional<ChangeScope> change;
    if (!from.empty())
      change.emplace(from.back()->position.buffer);
    UndoGroup step(this);
    if (&from == &undo_)
      target_ = &redo_;
    try {
      ReplayGroup(from);
    } catch (...) {
      target_ = &undo_;
      typingMerge_ = 0;
      throw;
    }
    target_ = &undo_;
    --groups;
  }
  typingMerge_ = 0;
  return 1;
}

int32_t UndoHistory::Undo(int32_t n) { return Replay(undo_, undoGroups_, n); }

int32_t UndoHistory::Redo(int32_t n) {
  redoing_ = 1;
  int32_t done = Replay(redo_, redoGroups_, n);
  redoing_ = 0;
  return done;
}

void UndoHistory::TakeBackNewest() noexcept {
  if (undo_.empty())
    return;
  // A group it opened is gone with it: the next record opens one again.
  if (undo_.back()->opensGroup)
    nextOpensGroup_ = 1;
  PopInverse(undo_);
}

void UndoHistory::Clear() noexcept {
  undo_.clear();
  redo_.clear();
  undoGroups_ = redoGroups_ = 0;
  target_ = &undo_;
}

void UndoHistory::ClearAll() noexcept {
  Clear();
  redoing_ = 0;
  typingMerge_ = 0;
}

C_Cursor* UndoHistory::CaretFor(Buffer* buffer) const noexcept {
  C_Cursor* caret = owner_ ? owner_->Caret() : nullptr;
  return caret && caret->Buf() == buffer ? caret : nullptr;
}

}  // namespace zv
