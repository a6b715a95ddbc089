// The undo and redo stacks of one window, with groups and the typing merge.
//
// Records are pushed on the target stack (the undo stack, except while an undo runs). Groups
// (UndoGroup, a guard) make several records one user step; they nest, and only the outermost
// counts. A typed character is a group whose insertion may extend the typing record before it;
// an edit that must stay a step of its own calls BreakMerge before and after. To undo, Undo(n) pops and applies the records of n groups; their inverses push onto the
// redo stack as one group each, which is all that Redo needs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "text/Undo.h"

namespace zv {

class C_Cursor;
class EditOwner;
class Region;

using UndoStack = std::vector<std::unique_ptr<Undo>>;  // the top is the back

class UndoHistory {
  EditOwner* owner_ = nullptr;
  int32_t redoing_ = 0;
  int32_t typingMerge_ = 0;
  int32_t nesting_ = 0;
  int32_t nextOpensGroup_ = 1;
  UndoStack undo_;
  int32_t undoGroups_ = 0;
  UndoStack redo_;
  int32_t redoGroups_ = 0;
  UndoStack* target_ = &undo_;
  int32_t roomAtStart_ = 0;  // for the characters the group puts where its next record deletes lines
  std::unique_ptr<zv::Undo> spareInsert_;  // made by PrepareInsert, taken by the next RecordInsert

public:
  explicit UndoHistory(EditOwner* owner = nullptr) : owner_(owner) {}
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  EditOwner* Owner() const noexcept { return owner_; }

  void RecordInsert(const C_Cursor& at, int32_t count);
  void RecordDelete(const C_Cursor& at, const char16_t* chars, int32_t count);
  void RecordInsertRegion(const C_Cursor& from, const C_Cursor& to);
  void RecordDeleteRegion(const PositionTriple& start, std::unique_ptr<Buffer> deleted);
  // An edit that may not fail once it has begun makes its record first, with room for it on the
  // stack; Commit then pushes it without allocating.
  // records is the room made on the stack, for this record and those committed before it.
  std::unique_ptr<zv::Undo> PrepareInsertRegion(const PositionTriple& from, const PositionTriple& to, size_t records = 1);
  std::unique_ptr<zv::Undo> PrepareDeleteRegion(const PositionTriple& start, std::unique_ptr<Buffer> deleted);
  void Commit(std::unique_ptr<zv::Undo> record) noexcept;
  // Commits a record from PrepareInsertRegion once the insertion has ended at end; an insertion
  // that put nothing in leaves nothing to undo and commits nothing.
  void CommitInsertRegion(std::unique_ptr<zv::Undo> record, const PositionTriple& end) noexcept;
  // Room for records more on the stack and an insertion record made in advance: an insertion that
  // follows an edit already made is then recorded without memory.
  void PrepareInsert(size_t records);

  // Answer 0 and change nothing when fewer than n groups are recorded.
  int32_t Undo(int32_t n);
  int32_t Redo(int32_t n);

  // The newest record goes unapplied: the edit it records was taken back before it ended.
  void TakeBackNewest() noexcept;

  void Clear() noexcept;     // both stacks and group counts
  void ClearAll() noexcept;  // also the redoing and typing-merge flags
  // The caret moved other than by typing: the next insertion starts a record of its own.
  void BreakMerge() noexcept { typingMerge_ = 0; }

  int32_t UndoCount() const noexcept { return undoGroups_; }
  int32_t RedoCount() const noexcept { return redoGroups_; }
  int32_t UndoRecords() const noexcept { return static_cast<int32_t>(undo_.size()); }
  int32_t RedoRecords() const noexcept { return static_cast<int32_t>(redo_.size()); }
  const zv::Undo* Top() const noexcept { return undo_.empty() ? nullptr : undo_.back().get(); }

  // Room that a deletion of lines being undone leaves in the line it joins, for what follows it.
  int32_t RoomAtStart() const noexcept { return roomAtStart_; }

  // The caret that records move: the owner's, when it is on the record's buffer.
  C_Cursor* CaretFor(Buffer* buffer) const noexcept;

private:
  friend class UndoGroup;
  void BeginGroup() noexcept;
  void EndGroup() noexcept;
  // Fails only when the stack has no room for the record (see PrepareInsertRegion).
  void Push(std::unique_ptr<zv::Undo> record);
  int32_t Replay(UndoStack& from, int32_t& groups, int32_t n);
  // One group from the stack, whole, or throws with the text and both stacks as they were (see
  // the .cpp for the one exception).
  void ReplayGroup(UndoStack& from);
  bool TakeBackPart(UndoStack& to, const zv::Undo& applied, size_t records, size_t inverses) noexcept;
  void PopInverse(UndoStack& to) noexcept;
};

}  // namespace zv
