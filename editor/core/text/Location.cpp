#include "text/Location.h"

#include <algorithm>

#include "text/Buffer.h"
#include "text/C_Cursor.h"

namespace zv {

Location::Location(const C_Cursor& cursor) { Set(cursor); }

Location::Location(const Location& other) { Set(other); }

Location& Location::operator=(const Location& other) {
  if (this != &other)
    Set(other);
  return *this;
}

Location::~Location() { Unregister(); }

void Location::Set(const Location& other) {
  if (&other == this)
    return;
  if (!other.buffer_)
    Set();
  else
    Register(other.block_, other.index_, other.column_);
}

void Location::Set(const C_Cursor& cursor) {
  if (!cursor.Buf())
    Set();
  else
    Register(cursor.Block(), cursor.Index(), std::max(cursor.Column(), 0));
}

void Location::Set() noexcept {
  Unregister();
  buffer_ = nullptr;
  block_ = nullptr;
  index_ = 0;
  column_ = 0;
}

int32_t Location::Column() const noexcept {
  C_Line* line = Line();
  return line ? std::clamp(column_, 0, line->Length()) : 0;
}

int32_t Location::LineNumber() const noexcept {
  return block_ ? block_->FirstLine() + index_ : -1;
}

PositionTriple Location::Triple() const noexcept { return {Column(), LineNumber(), buffer_}; }

bool Location::IsBefore(const Location& other) const noexcept {
  int32_t line = LineNumber(), otherLine = other.LineNumber();
  return line < otherLine || (line == otherLine && Column() < other.Column());
}

bool Location::SamePlace(const Location& other) const noexcept {
  return buffer_ == other.buffer_ && block_ == other.block_ && index_ == other.index_ && Column() == other.Column();
}

void Location::Register(Fcb* block, int32_t index, int32_t column) {
  // Into the new registry first: when that fails, the Location is still where it was.
  if (block != block_) {
    block->locations.push_back(this);
    Unregister();
  }
  buffer_ = block->owner;
  block_ = block;
  index_ = std::max(index, 0);
  column_ = column;
}

void Location::Unregister() noexcept {
  if (!block_)
    return;
  block_->locations.Remove(this);
  block_ = nullptr;
}

}  // namespace zv
