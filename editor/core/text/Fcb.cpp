#include "text/Fcb.h"

#include <algorithm>
#include <new>

#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/Location.h"

namespace zv {

Fcb::~Fcb() {
  if (owner)
    owner->Forget(*this);
  // Each one leaves the registry as it is let go: no copy of it, which a destructor could not make
  // when memory runs out.
  while (!cursors.empty())
    cursors.end()[-1]->Detach();
  while (!locations.empty())
    locations.end()[-1]->Set();
  EditOwner* host = owner ? owner->Owner() : nullptr;
  if (host) {
    for (const C_Line& line : lines)
      if (int32_t attribute = line.Attribute())
        host->AttrReleased(attribute);
  }
}

int64_t Fcb::CountCharacters() const noexcept {
  int64_t count = 0;
  for (const C_Line& line : lines)
    count += line.Length() + 2;
  return count;
}

int32_t Fcb::Index() const noexcept { return owner ? owner->IndexOf(*this) : -1; }
int32_t Fcb::FirstLine() const noexcept { return owner ? owner->FirstLineOf(*this) : 0; }

Fcb* Fcb::Next() const noexcept { return owner ? owner->Block(Index() + 1) : nullptr; }
Fcb* Fcb::Prev() const noexcept { return owner ? owner->Block(Index() - 1) : nullptr; }

int32_t Fcb::AppendLine(C_Line&& line) {
  if (Count() >= capacity)
    return 0;
  lines.push_back(std::move(line));
  if (owner) {
    owner->Changed(*this);
    owner->NoteLineWidth(lines.back());
  }
  return 1;
}

void Fcb::InsertLine(int32_t index, C_Line&& line) {
  index = std::clamp(index, 0, Count());
  lines.insert(static_cast<size_t>(index), std::move(line));
  ShiftPositions(index, 1);
  if (owner)
    owner->Changed(*this);
}

void Fcb::EraseLine(int32_t index) noexcept {
  if (index < 0 || index >= Count())
    return;
  lines.erase(static_cast<size_t>(index), static_cast<size_t>(index) + 1);
  ShiftPositions(index + 1, -1);
  if (owner)
    owner->Changed(*this);
}

void Fcb::ShiftPositions(int32_t from, int32_t delta) noexcept {
  for (C_Cursor* cursor : cursors)
    if (cursor->index_ >= from)
      cursor->index_ += delta;
  for (Location* location : locations)
    if (location->index_ >= from)
      location->index_ += delta;
}

// From the back, with no copy of the registry: a position that leaves takes the last entry's
// place, and that entry has been looked at already.
void Fcb::MovePositionsFrom(int32_t lineIndex, Fcb& to, int32_t toIndex) {
  for (size_t i = cursors.size(); i-- > 0;) {
    C_Cursor* cursor = cursors.begin()[i];
    if (cursor->Index() >= lineIndex)
      cursor->PlaceAt(&to, cursor->Index() - lineIndex + toIndex, cursor->Column());
  }
  for (size_t i = locations.size(); i-- > 0;) {
    Location* location = locations.begin()[i];
    if (location->Index() >= lineIndex)
      location->PlaceAt(&to, location->Index() - lineIndex + toIndex, location->column_);
  }
}

Fcb* Fcb::SplitHalf() { return SplitAfter((Count() + 1) / 2, false); }

Fcb* Fcb::SplitAfter(int32_t lineIndex, bool keepWhole) {
  if (keepWhole && lineIndex == 0)
    return this;
  lineIndex = std::clamp(lineIndex, 0, Count());
  // Everything that can fail comes first: a split that cannot be made leaves the block whole.
  auto block = std::make_unique<Fcb>(owner);
  block->capacity = capacity;
  block->cursors.Reserve(cursors.size());
  block->locations.Reserve(locations.size());
  owner->ReserveBlocks(1);
  lines.MoveTail(static_cast<size_t>(lineIndex), block->lines);
  MovePositionsFrom(lineIndex, *block);
  Fcb* added = block.get();
  owner->Changed(*this);
  owner->InsertBlockAfter(Index(), std::move(block));
  return added;
}

void Fcb::MergeNext() {
  Fcb* next = Next();
  if (!next)
    return;
  // Room first: a merge that cannot be made leaves both blocks as they were.
  lines.Reserve(next->lines.size());
  cursors.Reserve(next->cursors.size());
  locations.Reserve(next->locations.size());
  int32_t count = Count();
  next->lines.MoveTail(0, lines);
  next->MovePositionsFrom(0, *this, count);
  owner->Changed(*this);
  owner->UnlinkBlock(next->Index());
  // Splitting an overfull block again is only an economy: without memory it stays overfull.
  try {
    if (Count() > capacity)
      SplitHalf();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace zv
