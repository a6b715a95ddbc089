// A block of up to 100 lines, with the registries of the cursors and Locations on its lines.
//
// Line numbers are not stored in lines, nor first lines in blocks: the buffer derives a block's
// first line and first character from its partitions, and its place in the list of blocks from the
// place the block last had (see Buffer::IndexOf). Whoever changes a block's lines or their text
// tells the buffer (Buffer::Changed), which settles the numbers when they are next read.
#pragma once

#include <cstddef>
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

  int32_t capacity = kCapacity;  // the most lines an ordinary append puts in
  Buffer* owner = nullptr;
  mutable size_t knownIndex = 0;  // the place in the owner's list when last looked at
  // Places in the owner's lists of blocks whose lines, or whose characters, changed since it
  // last counted them.
  static constexpr size_t kUnlisted = static_cast<size_t>(-1);
  size_t linesSlot = kUnlisted;
  size_t charsSlot = kUnlisted;
  PositionList<Location> locations;
  PositionList<C_Cursor> cursors;
  LineArray lines;  // last: the array is long, and the fields above are read together

  explicit Fcb(Buffer* owner) : owner(owner) {}
  Fcb(const Fcb&) = delete;
  Fcb& operator=(const Fcb&) = delete;
  // Detaches the cursors still registered, clears the Locations and releases line attributes.
  ~Fcb();

  // Place in the owner's list of blocks, and the number of the first line.
  int32_t Index() const noexcept;
  int32_t FirstLine() const noexcept;
  int32_t Count() const noexcept { return static_cast<int32_t>(lines.size()); }
  C_Line* Line(int32_t i) const noexcept { return i >= 0 ? lines.At(static_cast<size_t>(i)) : nullptr; }
  int32_t IndexOf(const C_Line* line) const noexcept { return lines.IndexOf(line); }
  // Counts the block's characters (2 for each line break).
  int64_t CountCharacters() const noexcept;
  Fcb* Next() const noexcept;
  Fcb* Prev() const noexcept;

  // Refused (0, the line left as it was) when the block already holds its capacity of lines.
  int32_t AppendLine(C_Line&& line);
  // Puts a line in at the index; the positions on the lines behind it keep their lines.
  void InsertLine(int32_t index, C_Line&& line);
  // Destroys the line at the index, whose positions its caller has moved elsewhere already.
  void EraseLine(int32_t index) noexcept;
  // A new block after this one takes the lines from (count + 1) / 2 on.
  Fcb* SplitHalf();
  // A new block after this one takes the lines from the index on; with keepWhole and index 0
  // this block is answered and nothing moves.
  Fcb* SplitAfter(int32_t lineIndex, bool keepWhole);
  // Takes over every line of the next block; splits in half when that leaves too many.
  void MergeNext();

  // Moves the registered positions whose line is at or after the index into another block, where
  // that line will be at (index - lineIndex + toIndex).
  void MovePositionsFrom(int32_t lineIndex, Fcb& to, int32_t toIndex = 0);

private:
  // Adds delta to the index of every registered position at or after the index.
  void ShiftPositions(int32_t from, int32_t delta) noexcept;
};

}  // namespace zv
