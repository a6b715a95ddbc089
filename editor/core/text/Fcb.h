// A block of up to 100 lines, with the registries of the cursors and Locations on its lines.
//
// Line numbers are not stored in lines: a block knows the number of its first line and its place
// in the buffer's list of blocks, both kept by Buffer::Renumber after every structural change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "text/LineArray.h"
#include "text/PositionList.h"

namespace zv {

class Buffer;
class C_Cursor;
class Location;

class Fcb {
public:
  static constexpr int32_t kCapacity = 100;

  int32_t firstLine = 0;
  int32_t capacity = kCapacity;  // the most lines an ordinary append puts in
  int32_t index = 0;             // place in the owner's list of blocks
  Buffer* owner = nullptr;
  PositionList<Location> locations;
  PositionList<C_Cursor> cursors;
  LineArray lines;  // last: the array is long, and the fields above are read together

  explicit Fcb(Buffer* owner) : owner(owner) {}
  Fcb(const Fcb&) = delete;
  Fcb& operator=(const Fcb&) = delete;
  // Detaches the cursors still registered, clears the Locations and releases line attributes.
  ~Fcb();

  int32_t Count() const noexcept { return static_cast<int32_t>(lines.size()); }
  C_Line* Line(int32_t i) const noexcept { return i >= 0 ? lines.At(static_cast<size_t>(i)) : nullptr; }
  int32_t IndexOf(const C_Line* line) const noexcept;
  Fcb* Next() const noexcept;
  Fcb* Prev() const noexcept;

  // Refused (0) when the block already holds its capacity of lines.
  int32_t AppendLine(std::unique_ptr<C_Line> line);
  // A new block after this one takes the lines from (count + 1) / 2 on.
  Fcb* SplitHalf();
  // A new block after this one takes the lines from the index on; with keepWhole and index 0
  // this block is answered and nothing moves.
  Fcb* SplitAfter(int32_t lineIndex, bool keepWhole);
  // Takes over every line of the next block; splits in half when that leaves too many.
  void MergeNext();

  // Moves the registered positions whose line is at or after the index into another block.
  void MovePositionsFrom(int32_t lineIndex, Fcb& to);
};

}  // namespace zv
