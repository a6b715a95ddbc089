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
  if (offset < 0)
    return -1;
  int64_t at = 0;
  for (auto& block : blocks_)
    for (auto& line : block->lines) {
      at += line->Length() + 2;
      if (offset < at)
        return block->firstLine + block->IndexOf(line.get());
    }
  return -1;
}

int32_t Buffer::OffsetOfLine(int32_t number) const {
  if (number == -1)
    number = CurrentLine(*this);
  if (number < 0 || number > LastLineNumber())
    return -1;
  int64_t at = 0;
  for (int32_t i = 0; i < BlockCount(); ++i) {
    const Fcb& block = *blocks_[static_cast<size_t>(i)];
    for (int32_t j = 0; j < block.Count(); ++j) {
      if (block.firstLine + j == number)
        return at > INT32_MAX ? -1 : static_cast<int32_t>(at);
      at += block.Line(j)->Length() + 2;
    }
  }
  return -1;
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
  int64_t at = 0;
  int32_t number = LineNumber();
  for (int32_t i = 0; i < number; ++i)
    at += buffer_->LineAt(i)->Length() + 2;
  at += std::min(column_, line_->Length());
  return at > INT32_MAX ? INT32_MAX : static_cast<int32_t>(at);
}

int32_t C_Cursor::SetOffset(int32_t offset) {
  if (!buffer_ || offset < 0)
    return 0;
  int64_t at = 0;
  int32_t last = buffer_->LastLineNumber();
  for (int32_t number = 0; number <= last; ++number) {
    int32_t length = buffer_->LineAt(number)->Length();
    if (offset < at + length + 2) {
      MoveToLine(number);
      SetColumn(static_cast<int32_t>(std::min<int64_t>(offset - at, length)));
      return 1;
    }
    at += length + 2;
  }
  MoveToLine(last);
  ToLineEnd();
  return 0;
}

}  // namespace zv
