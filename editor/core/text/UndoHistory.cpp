#include "text/UndoHistory.h"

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
  if (opens)
    ++(&target == &undo_ ? undoGroups_ : redoGroups_);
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
    while (!from.empty()) {
      std::unique_ptr<zv::Undo> record = std::move(from.back());
      from.pop_back();
      record->Apply(*this);
      if (record->opensGroup)
        break;
    }
    target_ = &undo_;
  }
  groups -= n;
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
