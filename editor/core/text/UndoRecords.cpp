// Applying undo records: each performs the inverse edit at its position with the window's caret
// (or a work cursor when the window has none), and the edit records its own inverse.
#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "text/C_Cursor.h"
#include "text/Region.h"
#include "text/UndoHistory.h"

namespace zv {

namespace {

// The caret goes to the position's line, then to its column; without a caret the work cursor is
// made there.
C_Cursor& PutCaret(UndoHistory& history, const PositionTriple& at, std::optional<C_Cursor>& work) {
  C_Cursor* caret = history.CaretFor(at.buffer);
  if (!caret)
    caret = &work.emplace(at.buffer, at.line, 0);
  caret->ToLine(at.line);
  caret->SetColumn(std::max(at.column, 0));
  return *caret;
}

}  // namespace

// Each Apply changes the text with its inverse record or throws with nothing changed.
void UndoInsertStr::Apply(UndoHistory& history) {
  std::optional<C_Cursor> work;
  if (!PutCaret(history, position, work).Delete(count, true, true))
    throw std::bad_alloc();
}

void UndoDeleteStr::Apply(UndoHistory& history) {
  std::optional<C_Cursor> work;
  C_Cursor& caret = PutCaret(history, position, work);
  if (caret.InsertVerbatim(text.Text(), text.Length(), true) != text.Length())
    throw std::bad_alloc();
  caret.Right(text.Length(), false);
}

void UndoInsertRegion::Apply(UndoHistory& history) {
  std::optional<C_Cursor> work;
  PutCaret(history, position, work);
  C_Cursor from(position.buffer, position.line, position.column);
  C_Cursor to(end.buffer, end.line, end.column);
  Region region(from, to);
  if (!region.Delete(history.RoomAtStart()))
    throw std::bad_alloc();
}

void UndoDeleteRegion::Apply(UndoHistory& history) {
  std::optional<C_Cursor> work;
  C_Cursor& caret = PutCaret(history, position, work);
  C_Cursor end;
  // The record first: the text goes in with it or not at all.
  std::unique_ptr<Undo> record = history.PrepareInsertRegion(caret.Triple(), caret.Triple());
  if (!position.buffer->InsertBuffer(caret, *text, &end))
    throw std::bad_alloc();
  if (end.Buf())
    history.CommitInsertRegion(std::move(record), end.Triple());
  position.buffer->NoteRecolour();
  caret.CopyFrom(end);
}

void ReplaceRegion(UndoHistory& history, const UndoInsertRegion& inserted, const UndoDeleteRegion& deleted) {
  std::u16string text = deleted.text->Text();
  C_Cursor from(inserted.position.buffer, inserted.position.line, inserted.position.column);
  C_Cursor to(inserted.end.buffer, inserted.end.line, inserted.end.column);
  C_Cursor after;
  if (!Region(from, to).Replace(text, after))
    throw std::bad_alloc();
  inserted.position.buffer->NoteRecolour();
  // The caret goes behind the text put back, as the records one by one would leave it.
  try {
    if (C_Cursor* caret = history.CaretFor(inserted.position.buffer))
      caret->CopyFrom(after);
  } catch (...) {
  }
}

bool MoveRegion(UndoHistory& history, const UndoInsertRegion& inserted, const UndoDeleteRegion& deleted) {
  const PositionTriple& b = inserted.position;
  const PositionTriple& e = inserted.end;
  PositionTriple a = deleted.position;
  C_Cursor from(b.buffer, b.line, b.column);
  C_Cursor to(e.buffer, e.line, e.column);
  Region region(from, to);
  std::u16string moved;
  for (char16_t c : deleted.text->Text())
    moved += c == u'\n' ? std::u16string_view(u"\r\n") : std::u16string_view(&c, 1);
  std::u16string text = region.Text();
  // Whole lines are recorded as a line break and the lines, put back at the end of the line
  // before them: the same as the lines and their break at the start of the next.
  if (text != moved && moved.size() >= 2 && moved.compare(0, 2, u"\r\n") == 0 && text == moved.substr(2) + u"\r\n")
    a = {0, a.line + 1, a.buffer};
  else if (text != moved)
    return false;
  // The place is recorded as it is once the text has gone: as it is now, behind the text when
  // it follows it.
  if (a.line > b.line || (a.line == b.line && a.column > b.column)) {
    if (a.line == b.line) {
      a.column = e.column + (a.column - b.column);
      a.line = e.line;
    } else {
      a.line += e.line - b.line;
    }
  }
  C_Cursor place(a.buffer, a.line, a.column);
  C_Cursor after;
  if (!region.Move(place, after))
    throw std::bad_alloc();
  b.buffer->NoteRecolour();
  try {
    if (C_Cursor* caret = history.CaretFor(b.buffer))
      caret->CopyFrom(after);
  } catch (...) {
  }
  return true;
}

void TakeBack(const Undo& applied, const Undo& inverse, C_Cursor& caret) {
  caret.ToLine(applied.position.line);
  caret.SetColumn(std::max(applied.position.column, 0));
  if (applied.Kind() == UndoKind::InsertString) {
    const C_Line& text = static_cast<const UndoDeleteStr&>(inverse).text;
    caret.InsertVerbatim(text.Text(), text.Length(), false);
  } else {
    caret.Delete(static_cast<const UndoInsertStr&>(inverse).count, false, true);
  }
}

}  // namespace zv
