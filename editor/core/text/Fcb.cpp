#include "text/Fcb.h"

#include <algorithm>

#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/Location.h"

namespace zv {

Fcb::~Fcb() {
  if (owner)
    owner->Forget(*this);
  for (C_Cursor* cursor : cursors.Snapshot())
    cursor->Detach();
  for (Location* location : locations.Snapshot())
    location->Set();
  EditOwner* host = owner ? owner->Owner() : nullptr;
  if (host) {
    for (auto& line : lines)
      if (line->attribute)
        host->AttrReleased(line->attribute);
  }
}

int32_t Fcb::IndexOf(const C_Line* line) const noexcept {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].get() == line)
      return static_cast<int32_t>(i);
  return -1;
}

int64_t Fcb::CountCharacters() const noexcept {
  int64_t count = 0;
  size_t k = 0;
  for (auto& line : lines) {
    int32_t length = line->Length();
    if (k < LineArray::kInline)
      lengths[k++] = static_cast<uint16_t>(std::min<int32_t>(length, kLongLine));
    count += length + 2;
  }
  return count;
}

int32_t Fcb::Index() const noexcept { return owner ? owner->IndexOf(*this) : -1; }
int32_t Fcb::FirstLine() const noexcept { return owner ? owner->FirstLineOf(*this) : 0; }

Fcb* Fcb::Next() const noexcept { return owner ? owner->Block(Index() + 1) : nullptr; }
Fcb* Fcb::Prev() const noexcept { return owner ? owner->Block(Index() - 1) : nullptr; }

int32_t Fcb::AppendLine(LinePtr line) {
  if (!line || Count() >= capacity)
    return 0;
  C_Line* added = line.get();
  lines.push_back(std::move(line));
  if (owner) {
    owner->Changed(*this);
    owner->NoteLineWidth(*added);
  }
  return 1;
}

void Fcb::MovePositionsFrom(int32_t lineIndex, Fcb& to) {
  for (C_Cursor* cursor : cursors.Snapshot())
    if (IndexOf(cursor->Line()) >= lineIndex)
      cursor->Place(&to, cursor->Line(), cursor->Column());
  for (Location* location : locations.Snapshot())
    if (IndexOf(location->Line()) >= lineIndex)
      location->Place(&to, location->Line(), location->Column());
}

Fcb* Fcb::SplitHalf() { return SplitAfter((Count() + 1) / 2, false); }

Fcb* Fcb::SplitAfter(int32_t lineIndex, bool keepWhole) {
  if (keepWhole && lineIndex == 0)
    return this;
  lineIndex = std::clamp(lineIndex, 0, Count());
  auto block = std::make_unique<Fcb>(owner);
  block->capacity = capacity;
  MovePositionsFrom(lineIndex, *block);
  auto from = lines.begin() + lineIndex;
  block->lines.assign(from, lines.end());
  lines.erase(from, lines.end());
  Fcb* added = block.get();
  owner->Changed(*this);
  owner->InsertBlockAfter(Index(), std::move(block));
  return added;
}

void Fcb::MergeNext() {
  Fcb* next = Next();
  if (!next)
    return;
  for (C_Cursor* cursor : next->cursors.Snapshot())
    cursor->Place(this, cursor->Line(), cursor->Column());
  for (Location* location : next->locations.Snapshot())
    location->Place(this, location->Line(), location->Column());
  for (auto& line : next->lines)
    lines.push_back(std::move(line));
  next->lines.clear();
  owner->Changed(*this);
  owner->UnlinkBlock(next->Index());
  if (Count() > capacity)
    SplitHalf();
}

}  // namespace zv
