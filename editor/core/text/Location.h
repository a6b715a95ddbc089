// A parked position (selection anchors, the ends of a Region). Registered in the block of its
// line, so block splits, merges, joins and removals keep it on a live line; characters deleted
// under it do not move it, so its column is clamped to the line whenever it is read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/Fcb.h"
#include "text/PositionTriple.h"

namespace zv {

class Buffer;
class C_Cursor;
class C_Line;
class Fcb;

class Location {
  Buffer* buffer_ = nullptr;  // null: no position
  Fcb* block_ = nullptr;
  int32_t index_ = 0;  // of its line in the block
  int32_t column_ = 0;
  // The place in its buffer's list of changed lines of a Location that marks such a line; never
  // copied, so an ordinary Location holds kNoEntry.
  static constexpr size_t kNoEntry = static_cast<size_t>(-1);
  size_t changeEntry_ = kNoEntry;
  friend class Buffer;

public:
  Location() = default;
  explicit Location(const C_Cursor& cursor);
  Location(const Location& other);
  Location& operator=(const Location& other);
  ~Location();

  void Set(const Location& other);
  void Set(const C_Cursor& cursor);
  void Set() noexcept;  // no position

  Buffer* Buf() const noexcept { return buffer_; }
  Fcb* Block() const noexcept { return block_; }
  C_Line* Line() const noexcept { return block_ ? block_->Line(index_) : nullptr; }
  int32_t Index() const noexcept { return index_; }
  int32_t Column() const noexcept;  // clamped to the line's length
  int32_t LineNumber() const noexcept;
  PositionTriple Triple() const noexcept;
  // Orders by line number, then column.
  bool IsBefore(const Location& other) const noexcept;
  bool SamePlace(const Location& other) const noexcept;

  // Re-homes the Location (used by the store when lines move between blocks).
  void PlaceAt(Fcb* block, int32_t index, int32_t column) { Register(block, index, column); }

private:
  friend class Fcb;
  void Register(Fcb* block, int32_t index, int32_t column);
  void Unregister() noexcept;
};

}  // namespace zv
