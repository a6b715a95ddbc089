// Undo records. Each keeps its position as line and column numbers, so it survives any later
// change to the block structure; applying a record performs the inverse edit, which records
// itself on the other stack.
#pragma once

#include <cstdint>
#include <memory>

#include "text/Buffer.h"
#include "text/PositionTriple.h"

namespace zv {

class C_Cursor;
class UndoHistory;

// What a record undoes; the numbers are the ones the records have always been known by.
enum class UndoKind : int32_t {
  InsertString = 1,  // characters typed into one line
  DeleteString = 2,  // characters deleted from one line
  InsertRegion = 3,  // text inserted across lines
  DeleteRegion = 4,  // text deleted across lines, kept detached
};

class Undo {
public:
  PositionTriple position;
  int32_t opensGroup = 0;  // the first (oldest) record of its group

  explicit Undo(const PositionTriple& at) : position(at) {}
  virtual ~Undo() = default;
  virtual void Apply(UndoHistory& history) = 0;
  virtual UndoKind Kind() const noexcept = 0;
};

class UndoInsertStr final : public Undo {
public:
  int32_t count;
  UndoInsertStr(const PositionTriple& at, int32_t count) : Undo(at), count(count) {}
  void Apply(UndoHistory& history) override;
  UndoKind Kind() const noexcept override { return UndoKind::InsertString; }
};

class UndoDeleteStr final : public Undo {
public:
  C_Line text;  // the deleted characters, capacity = their count
  UndoDeleteStr(const PositionTriple& at, const char16_t* chars, int32_t count) : Undo(at), text(count, chars, count) {}
  void Apply(UndoHistory& history) override;
  UndoKind Kind() const noexcept override { return UndoKind::DeleteString; }
};

class UndoInsertRegion final : public Undo {
public:
  PositionTriple end;
  UndoInsertRegion(const PositionTriple& from, const PositionTriple& to) : Undo(from), end(to) {}
  void Apply(UndoHistory& history) override;
  UndoKind Kind() const noexcept override { return UndoKind::InsertRegion; }
};

class UndoDeleteRegion final : public Undo {
public:
  std::unique_ptr<Buffer> text;  // the deleted text, detached
  UndoDeleteRegion(const PositionTriple& at, std::unique_ptr<Buffer> deleted) : Undo(at), text(std::move(deleted)) {}
  void Apply(UndoHistory& history) override;
  UndoKind Kind() const noexcept override { return UndoKind::DeleteRegion; }
};

// Undo of a replacement: the text inserted (on top) and the text it replaced (below it), at one
// place, go back in one change, whole or not at all.
void ReplaceRegion(UndoHistory& history, const UndoInsertRegion& inserted, const UndoDeleteRegion& deleted);
// Undo of a move: the text inserted at one place (on top) and the same text deleted at another
// (below it) go back in one change, whole or not at all; false, with nothing done, when the two
// texts differ.
bool MoveRegion(UndoHistory& history, const UndoInsertRegion& inserted, const UndoDeleteRegion& deleted);
// Takes back, without memory, a string record applied at the caret: the inverse it recorded holds
// what went, and a deletion leaves its line the room to take it back.
void TakeBack(const Undo& applied, const Undo& inverse, C_Cursor& caret);

}  // namespace zv
