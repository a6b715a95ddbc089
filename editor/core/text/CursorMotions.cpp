// Motions of a cursor: vertical moves with the wanted column, character, word and colour-element
// steps, tab stops and display columns.
#include <algorithm>
#include <optional>
#include <utility>

#include "text/Buffer.h"
#include "text/C_Cursor.h"

namespace zv {

int32_t C_Cursor::Up(int32_t n, bool keep) {
  if (!buffer_ || n < 0)
    return 0;
  int32_t target = LineNumber() - n;
  if (target < 0)
    return 0;
  SetWanted(keep);
  MoveToLine(target);
  ApplyWanted();
  return 1;
}

int32_t C_Cursor::Down(int32_t n, bool keep) {
  if (!buffer_ || n < 0)
    return 0;
  int32_t target = LineNumber() + n;
  if (target > buffer_->LastLineNumber())
    return 0;
  SetWanted(keep);
  MoveToLine(target);
  ApplyWanted();
  return 1;
}

int32_t C_Cursor::UpClamped(int32_t& n, bool keep) {
  if (!buffer_)
    return 0;
  n = std::clamp(n, 0, LineNumber());
  return n == 0 ? 0 : Up(n, keep);
}

int32_t C_Cursor::DownClamped(int32_t& n, bool keep) {
  if (!buffer_)
    return 0;
  n = std::clamp(n, 0, buffer_->LastLineNumber() - LineNumber());
  return n == 0 ? 0 : Down(n, keep);
}

int32_t C_Cursor::ToFirstLine(bool column0, bool keep) {
  if (!buffer_)
    return 0;
  SetWanted(keep);
  MoveToLine(0);
  if (column0)
    SetColumn(0);
  else
    ApplyWanted();
  return 1;
}

int32_t C_Cursor::ToLastLine(bool column0, bool keep) {
  if (!buffer_)
    return 0;
  SetWanted(keep);
  MoveToLine(buffer_->LastLineNumber());
  if (column0)
    SetColumn(0);
  else
    ApplyWanted();
  return 1;
}

int32_t C_Cursor::ToLine(int32_t n) {
  if (!buffer_)
    return 0;
  int32_t last = buffer_->LastLineNumber();
  bool valid = n == -1 || (n >= 0 && n <= last);
  MoveToLine(n == -1 ? last : valid ? n : 0);
  SetColumn(0);
  return valid ? 1 : 0;
}

int32_t C_Cursor::Left(int32_t n, bool wrap) {
  if (!buffer_ || n < 0)
    return 0;
  wantedValid_ = false;
  column_ = std::min(column_, Line()->Length());
  if (!wrap) {
    if (n > column_)
      return 0;
    column_ -= n;
    return 1;
  }
  while (n > column_) {
    int32_t number = LineNumber();
    if (number == 0) {
      column_ = 0;
      return 0;
    }
    n -= column_ + 1;
    MoveToLine(number - 1);
    column_ = Line()->Length();
  }
  column_ -= n;
  return 1;
}

int32_t C_Cursor::Right(int32_t n, bool wrap) {
  if (!buffer_ || n < 0)
    return 0;
  wantedValid_ = false;
  column_ = std::min(column_, Line()->Length());
  if (!wrap) {
    if (n > Line()->Length() - column_)
      return 0;
    column_ += n;
    return 1;
  }
  while (n > Line()->Length() - column_) {
    int32_t number = LineNumber();
    if (number >= buffer_->LastLineNumber()) {
      column_ = Line()->Length();
      return 0;
    }
    n -= Line()->Length() - column_ + 1;
    MoveToLine(number + 1);
    column_ = 0;
  }
  column_ += n;
  return 1;
}

int32_t C_Cursor::CharClass(char16_t c) const {
  if (c == u' ' || c == u'\t')
    return 0;
  if (c == u'_')
    return 1;
  EditOwner* owner = Owner();
  static const EditOwner plain;
  return (owner ? owner : &plain)->IsAlphaNumeric(c) ? 1 : 2;
}

int32_t C_Cursor::WordLeft() {
  if (!buffer_)
    return 0;
  ClampColumn();
  if (column_ == 0)
    return Left(1, true);
  const char16_t* text = Line()->Text();
  int32_t col = column_ - 1;
  while (col > 0 && CharClass(text[col]) == 0)
    --col;
  int32_t cls = CharClass(text[col]);
  while (col > 0 && CharClass(text[col - 1]) == cls)
    --col;
  SetColumn(col);
  return 1;
}

int32_t C_Cursor::WordRight() {
  if (!buffer_)
    return 0;
  ClampColumn();
  int32_t length = Line()->Length();
  if (column_ == length)
    return Right(1, true);
  const char16_t* text = Line()->Text();
  int32_t col = column_;
  int32_t cls = CharClass(text[col]);
  while (col < length && CharClass(text[col]) == cls)
    ++col;
  while (col < length && CharClass(text[col]) == 0)
    ++col;
  SetColumn(col);
  return 1;
}

int32_t C_Cursor::ToWordStart() {
  if (!buffer_)
    return 0;
  ClampColumn();
  int32_t length = Line()->Length();
  if (length == 0)
    return 0;
  int32_t col = column_ == length ? length - 1 : column_;
  const char16_t* text = Line()->Text();
  int32_t cls = CharClass(text[col]);
  while (col > 0 && CharClass(text[col - 1]) == cls)
    --col;
  SetColumn(col);
  return 1;
}

int32_t C_Cursor::ToRunEnd() {
  if (!buffer_)
    return 0;
  ClampColumn();
  int32_t length = Line()->Length();
  if (column_ >= length)
    return 0;
  const char16_t* text = Line()->Text();
  int32_t cls = CharClass(text[column_]);
  int32_t col = column_;
  while (col < length && CharClass(text[col]) == cls)
    ++col;
  SetColumn(col);
  return 1;
}

namespace {

// The columns of the element holding the column, or of the last element when the column lies past
// all of them.
std::optional<std::pair<int32_t, int32_t>> ElementAt(const ElementList& elements, int32_t column) {
  for (size_t i = 0; i < elements.size(); ++i)
    if (column >= elements.Start(i) && column < elements.End(i))
      return std::pair(elements.Start(i), elements.End(i));
  if (elements.empty())
    return std::nullopt;
  return std::pair(elements.Start(elements.size() - 1), elements.End(elements.size() - 1));
}

}  // namespace

int32_t C_Cursor::ElementLeft() {
  if (!buffer_)
    return 0;
  if (column_ == 0) {
    int32_t number = LineNumber();
    if (number == 0)
      return 0;
    MoveToLine(number - 1);
    SetColumn(Line()->Length());
    return 1;
  }
  if (!Line()->Elements())
    return 0;
  auto element = ElementAt(*Line()->Elements(), column_ - 1);
  if (!element)
    return 0;
  SetColumn(std::min(element->first, Line()->Length()));
  return 1;
}

int32_t C_Cursor::ElementRight() {
  if (!buffer_ || !Line()->Elements())
    return 0;
  const ElementList& elements = *Line()->Elements();
  bool pastLast = elements.empty() || column_ >= elements.End(elements.size() - 1);
  if (pastLast) {
    int32_t number = LineNumber();
    if (number >= buffer_->LastLineNumber())
      return 0;
    MoveToLine(number + 1);
    SetColumn(0);
    return 1;
  }
  auto element = ElementAt(elements, column_);
  SetColumn(std::min(element->second, Line()->Length()));
  return 1;
}

int32_t C_Cursor::ToElementStart() {
  if (!buffer_ || !Line()->Elements() || column_ == 0)
    return 0;
  auto element = ElementAt(*Line()->Elements(), column_);
  if (!element)
    return 0;
  SetColumn(std::min(element->first, Line()->Length()));
  return 1;
}

int32_t C_Cursor::ToElementEnd() {
  if (!buffer_ || !Line()->Elements())
    return 0;
  auto element = ElementAt(*Line()->Elements(), column_);
  if (!element)
    return 0;
  SetColumn(std::min(element->second, Line()->Length()));
  return 1;
}

int32_t C_Cursor::BackTab(int32_t tabWidth) {
  if (!buffer_)
    return 0;
  tabWidth = std::max(tabWidth, 1);
  ClampColumn();
  const char16_t* text = Line()->Text();
  int32_t best = 0, runStart = 0;
  for (int32_t i = 0; i < column_; ++i) {
    bool stop = text[i] == u'\t' || i + 1 - runStart == tabWidth;
    if (stop) {
      runStart = i + 1;
      if (i + 1 < column_)
        best = i + 1;
    }
  }
  SetColumn(best);
  return 1;
}

int32_t C_Cursor::ClampColumn() {
  if (!buffer_)
    return 0;
  column_ = std::min(column_, Line()->Length());
  return 1;
}

int32_t C_Cursor::ToLineStart() {
  if (!buffer_)
    return 0;
  SetColumn(0);
  return 1;
}

int32_t C_Cursor::ToLineEnd() {
  if (!buffer_)
    return 0;
  SetColumn(Line()->Length());
  return 1;
}

int32_t C_Cursor::ToDisplayColumn(int32_t displayColumn) {
  if (!buffer_)
    return 0;
  SetColumn(Line()->IndexFromColumn(Owner(), displayColumn));
  return 1;
}

int32_t C_Cursor::DisplayColumn(int32_t index) const {
  if (!buffer_)
    return 0;
  return Line()->DisplayWidth(Owner(), index == -1 ? std::min(column_, Line()->Length()) : index);
}

void C_Cursor::SetWanted(bool flag) {
  if (!flag || wantedValid_ || !buffer_)
    return;
  wanted_ = Owner() ? DisplayColumn(-1) : column_;
  wantedValid_ = true;
}

void C_Cursor::ApplyWanted() {
  if (!wantedValid_ || !buffer_)
    return;
  EditOwner* owner = Owner();
  if (!owner) {
    column_ = std::min(Line()->Length(), wanted_);
    return;
  }
  column_ = Line()->IndexFromColumn(owner, wanted_);
  if (!owner->StickyColumn())
    wanted_ = std::min(wanted_, Line()->DisplayWidth(owner, -1));
}

}  // namespace zv
