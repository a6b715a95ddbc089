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
    Register(other.block_, other.line_, other.column_);
}

void Location::Set(const C_Cursor& cursor) {
  if (!cursor.Buf())
    Set();
  else
    Register(cursor.Block(), cursor.Line(), std::max(cursor.Column(), 0));
}

void Location::Set() {
  Unregister();
  buffer_ = nullptr;
  block_ = nullptr;
  line_ = nullptr;
  column_ = 0;
}

int32_t Location::Column() const noexcept {
  return line_ ? std::clamp(column_, 0, line_->Length()) : 0;
}

int32_t Location::LineNumber() const noexcept {
  return block_ ? block_->FirstLine() + block_->IndexOf(line_) : -1;
}

PositionTriple Location::Triple() const noexcept { return {Column(), LineNumber(), buffer_}; }

bool Location::IsBefore(const Location& other) const noexcept {
  int32_t line = LineNumber(), otherLine = other.LineNumber();
  return line < otherLine || (line == otherLine && Column() < other.Column());
}

bool Location::SamePlace(const Location& other) const noexcept {
  return buffer_ == other.buffer_ && line_ == other.line_ && Column() == other.Column();
}

void Location::Place(Fcb* block, C_Line* line, int32_t column) { Register(block, line, column); }

void Location::Register(Fcb* block, C_Line* line, int32_t column) {
  if (block != block_) {
    Unregister();
    block->locations.push_back(this);
  }
  buffer_ = block->owner;
  block_ = block;
  line_ = line;
  column_ = column;
}

void Location::Unregister() noexcept {
  if (!block_)
    return;
  block_->locations.Remove(this);
  block_ = nullptr;
}

}  // namespace zv
