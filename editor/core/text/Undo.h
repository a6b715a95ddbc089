// Undo records. Each keeps its position as line and column numbers, so it survives any later
// change to the block structure; applying a record performs the inverse edit, which records
// itself on the other stack.
#pragma once

#include <cstdint>
#include <memory>

#include "text/Buffer.h"
#include "text/PositionTriple.h"

namespace zv {

class UndoHistory;

class Undo {
public:
  PositionTriple position;
  int32_t opensGroup = 0;  // the first (oldest) record of its group

  explicit Undo(const PositionTriple& at) : position(at) {}
  virtual ~Undo() = default;
  virtual void Apply(UndoHistory& history) = 0;
  virtual int32_t Kind() const noexcept = 0;
};

class UndoInsertStr final : public Undo {
public:
  int32_t count;
  UndoInsertStr(const PositionTriple& at, int32_t count) : Undo(at), count(count) {}
  void Apply(UndoHistory& history) override;
  int32_t Kind() const noexcept override { return 1; }
};

class UndoDeleteStr final : public Undo {
public:
  C_Line text;  // the deleted characters, capacity = their count
  UndoDeleteStr(const PositionTriple& at, const char16_t* chars, int32_t count) : Undo(at), text(count, chars, count) {}
  void Apply(UndoHistory& history) override;
  int32_t Kind() const noexcept override { return 2; }
};

class UndoInsertRegion final : public Undo {
public:
  PositionTriple end;
  UndoInsertRegion(const PositionTriple& from, const PositionTriple& to) : Undo(from), end(to) {}
  void Apply(UndoHistory& history) override;
  int32_t Kind() const noexcept override { return 3; }
};

class UndoDeleteRegion final : public Undo {
public:
  std::unique_ptr<Buffer> text;  // the deleted text, detached
  UndoDeleteRegion(const PositionTriple& at, std::unique_ptr<Buffer> deleted) : Undo(at), text(std::move(deleted)) {}
  void Apply(UndoHistory& history) override;
  int32_t Kind() const noexcept override { return 4; }
};

}  // namespace zv
