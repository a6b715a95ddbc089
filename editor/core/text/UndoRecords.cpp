// Applying undo records: each performs the inverse edit at its position with the window's caret
// (or a work cursor when the window has none), and the edit records its own inverse.
#include <algorithm>
#include <optional>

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

void UndoInsertStr::Apply(UndoHistory& history) {
  std::optional<C_Cursor> work;
  PutCaret(history, position, work).Delete(count, true, true);
}

void UndoDeleteStr::Apply(UndoHistory& history) {
  std::optional<C_Cursor> work;
  C_Cursor& caret = PutCaret(history, position, work);
  caret.InsertVerbatim(text.Text(), text.Length(), true);
  caret.Right(text.Length(), false);
}

void UndoInsertRegion::Apply(UndoHistory& history) {
  std::optional<C_Cursor> work;
  PutCaret(history, position, work);
  C_Cursor from(position.buffer, position.line, position.column);
  C_Cursor to(end.buffer, end.line, end.column);
  Region region(from, to);
  region.Delete();
}

void UndoDeleteRegion::Apply(UndoHistory& history) {
  std::optional<C_Cursor> work;
  C_Cursor& caret = PutCaret(history, position, work);
  C_Cursor end;
  position.buffer->InsertBuffer(caret, *text, &end);
  history.RecordInsertRegion(caret, end);
  position.buffer->NoteRecolour();
  caret.CopyFrom(end);
}

}  // namespace zv
