// Conversions between positions and the flat character offsets of the standard edit-control
// messages, in which every line counts its length plus 2 for a CR LF.
#include <algorithm>

#include "text/Buffer.h"
#include "text/C_Cursor.h"

namespace zv {

namespace {

// The line the window's -1 stands for: the selection's start line, else the caret's line.
int32_t CurrentLine(const Buffer& buffer) {
  EditOwner* owner = buffer.Owner();
  if (!owner)
    return -1;
  PositionTriple start, end;
  if (owner->Selection(start, end))
    return start.line;
  C_Cursor* caret = owner->Caret();
  return caret && caret->Buf() == &buffer ? caret->LineNumber() : -1;
}

}  // namespace

int32_t Buffer::LineFromOffset(int32_t offset) const {
  if (offset == -1)
    return CurrentLine(*this);
  int32_t number = -1, column = 0;
  return Locate(offset, number, column) ? number : -1;
}

bool Buffer::Locate(int64_t offset, int32_t& number, int32_t& column) const noexcept {
  if (offset < 0 || blocks_.empty())
    return false;
  Settle(true);
  if (offset >= charStarts_.Total())
    return false;
  size_t i = charStarts_.RunOf(offset, lastBlock_);
  const Fcb& block = *blocks_[i];
  int64_t at = charStarts_.Start(i);
  for (int32_t j = 0; j < block.Count(); ++j) {
    int32_t length = block.lines[static_cast<size_t>(j)].Length();
    if (offset < at + length + 2) {
      number = lineStarts_.Start(i) + j;
      column = static_cast<int32_t>(std::min<int64_t>(offset - at, length));
      return true;
    }
    at += length + 2;
  }
  return false;
}

int64_t Buffer::OffsetOf(const Fcb& block, int32_t lineIndex, int32_t column) const noexcept {
  int32_t index = IndexOf(block);
  if (index < 0)
    return 0;
  Settle(true);
  int64_t at = charStarts_.Start(static_cast<size_t>(index));
  for (int32_t j = 0; j < lineIndex && j < block.Count(); ++j)
    at += block.lines[static_cast<size_t>(j)].Length() + 2;
  if (const C_Line* line = block.Line(lineIndex))
    at += std::clamp(column, 0, line->Length());
  return at;
}

int32_t Buffer::OffsetOfLine(int32_t number) const {
  if (number == -1)
    number = CurrentLine(*this);
  size_t i = BlockIndexOf(number);
  if (i == kNoBlock)
    return -1;
  int64_t at = OffsetOf(*blocks_[i], number - lineStarts_.Start(i), 0);
  return at > INT32_MAX ? -1 : static_cast<int32_t>(at);
}

int32_t Buffer::TextLength() const noexcept {
  if (blocks_.empty())
    return 0;
  Settle(true);
  return static_cast<int32_t>(std::min<int64_t>(charStarts_.Total() - 2, INT32_MAX));
}

int32_t Buffer::LineLengthAt(int32_t offset) const {
  if (offset == -1 && owner_) {
    PositionTriple start, end;
    if (owner_->Selection(start, end)) {
      const C_Line* last = LineAt(end.line);
      return last ? start.column + last->Length() - end.column : -1;
    }
  }
  const C_Line* line = LineAt(LineFromOffset(offset));
  return line ? line->Length() : -1;
}

int32_t C_Cursor::Offset() const {
  if (!buffer_)
    return 0;
  int64_t at = buffer_->OffsetOf(*block_, index_, column_);
  return at > INT32_MAX ? INT32_MAX : static_cast<int32_t>(at);
}

int32_t C_Cursor::SetOffset(int32_t offset) {
  if (!buffer_ || offset < 0)
    return 0;
  int32_t number = 0, column = 0;
  if (buffer_->Locate(offset, number, column)) {
    MoveToLine(number);
    SetColumn(column);
    return 1;
  }
  MoveToLine(buffer_->LastLineNumber());
  ToLineEnd();
  return 0;
}

}  // namespace zv
