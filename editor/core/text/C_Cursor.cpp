/*
 * Ties a cursor to a line by entering it in the registry of the block that holds the line, and
 * takes it out on detach or destruction. Constructors, copies, Attach and MoveToLine go through
 * PlaceAt when there is a line to stand on, which keeps block, index, column and registry entry in
 * step. The line number is not stored but computed from the block's first line, so it is right
 * only while the block's numbering is.
 */
#include "text/C_Cursor.h"

#include <algorithm>

#include "text/Buffer.h"
#include "text/Location.h"

namespace zv {

C_Cursor::C_Cursor(Buffer* buffer, int32_t line, int32_t column) {
  if (!buffer || buffer->BlockCount() == 0)
    return;
  int32_t last = buffer->LastLineNumber();
  bool toEnd = line == -1 || line > last;
  int32_t number = toEnd ? last : std::max(line, 0);
  Fcb* block = buffer->BlockOfLine(number);
  int32_t index = number - block->FirstLine();
  int32_t length = block->Line(index)->Length();
  if (toEnd || column == -1 || column > length)
    column = length;
  PlaceAt(block, index, std::max(column, 0));
}

C_Cursor::C_Cursor(const C_Cursor& other) { CopyFrom(other); }

C_Cursor::C_Cursor(const Location& location) {
  if (location.Buf())
    PlaceAt(location.Block(), location.Index(), location.Column());
}

C_Cursor& C_Cursor::operator=(const C_Cursor& other) {
  CopyFrom(other);
  return *this;
}

// The registry holds a plain pointer to this cursor, which must not outlive it.
C_Cursor::~C_Cursor() { Unregister(); }

int32_t C_Cursor::LineNumber() const noexcept {
  return block_ ? block_->FirstLine() + index_ : -1;
}

int32_t C_Cursor::LineLength() const noexcept {
  C_Line* line = Line();
  return line ? line->Length() : 0;
}

PositionTriple C_Cursor::Triple() const noexcept { return {column_, LineNumber(), buffer_}; }

void C_Cursor::Attach(Buffer* buffer) {
  Detach();
  if (!buffer || buffer->BlockCount() == 0)
    return;
  buffer->Renumber(0);
  Fcb* first = buffer->Block(0);
  PlaceAt(first, 0, 0);
  wantedValid_ = false;
}

// Copying onto itself keeps the wanted column; any other copy drops it.
void C_Cursor::CopyFrom(const C_Cursor& other) {
  if (&other == this)
    return;
  if (!other.buffer_)
    Detach();
  else
    PlaceAt(other.block_, other.index_, std::max(other.column_, 0));
  wantedValid_ = false;
}

void C_Cursor::SetColumn(int32_t column) noexcept {
  column_ = std::max(column, 0);
  wantedValid_ = false;
}

// Cursors in different buffers have no order: the answer is false both ways round.
bool C_Cursor::IsAfter(const C_Cursor& other) const noexcept {
  if (!buffer_ || buffer_ != other.buffer_)
    return false;
  int32_t line = LineNumber(), otherLine = other.LineNumber();
  return line > otherLine || (line == otherLine && column_ > other.column_);
}

void C_Cursor::PlaceAt(Fcb* block, int32_t index, int32_t column) {
  // Into the new registry first: when that fails, the cursor is still where it was.
  if (block != block_) {
    block->cursors.push_back(this);
    Unregister();
    block_ = block;
  }
  buffer_ = block->owner;
  index_ = std::max(index, 0);
  column_ = column;
}

void C_Cursor::Register(Fcb* block) {
  block->cursors.push_back(this);
  block_ = block;
}

void C_Cursor::Unregister() noexcept {
  if (!block_)
    return;
  block_->cursors.Remove(this);
  block_ = nullptr;
}

void C_Cursor::Detach() noexcept {
  Unregister();
  buffer_ = nullptr;
  index_ = 0;
  column_ = 0;
}

EditOwner* C_Cursor::Owner() const noexcept { return buffer_ ? buffer_->Owner() : nullptr; }

UndoHistory* C_Cursor::History() const noexcept {
  EditOwner* owner = Owner();
  return owner ? owner->History() : nullptr;
}

// Call only while attached. The column is carried over as it is, even past the end of a shorter
// line.
void C_Cursor::MoveToLine(int32_t number) {
  Fcb* block = buffer_->BlockOfLine(number);
  if (block)
    PlaceAt(block, number - block->FirstLine(), column_);
}

}  // namespace zv
