// A parked position (selection anchors, the ends of a Region). Registered in the block of its
// line, so block splits, merges, joins and removals keep it on a live line; characters deleted
// under it do not move it, so its column is clamped to the line whenever it is read.
#pragma once

#include <cstdint>

#include "text/PositionTriple.h"

namespace zv {

class Buffer;
class C_Cursor;
class C_Line;
class Fcb;

class Location {
  Buffer* buffer_ = nullptr;  // null: no position
  Fcb* block_ = nullptr;
  C_Line* line_ = nullptr;
  int32_t column_ = 0;

public:
  Location() = default;
  explicit Location(const C_Cursor& cursor);
  Location(const Location& other);
  Location& operator=(const Location& other);
  ~Location();

  void Set(const Location& other);
  void Set(const C_Cursor& cursor);
  void Set();  // no position

  Buffer* Buf() const noexcept { return buffer_; }
  Fcb* Block() const noexcept { return block_; }
  C_Line* Line() const noexcept { return line_; }
  int32_t Column() const noexcept;  // clamped to the line's length
  int32_t LineNumber() const noexcept;
  PositionTriple Triple() const noexcept;
  // Orders by line number, then column.
  bool IsBefore(const Location& other) const noexcept;
  bool SamePlace(const Location& other) const noexcept;

  // Re-homes the Location (used by the store when lines move between blocks).
  void Place(Fcb* block, C_Line* line, int32_t column);

private:
  friend class Fcb;
  void Register(Fcb* block, C_Line* line, int32_t column);
  void Unregister() noexcept;
};

}  // namespace zv
