// A live position in a buffer: the caret, the view's first line, the ends of a search scope and
// the work cursors of every edit. Registered in the block that holds its line, so block splits,
// merges and moves between buffers carry it along without changing its line or column.
//
// Motions answer 1 when they moved and 0 when they could not; edits answer 1 (or a count) for
// done and 0 for not possible. Nothing throws.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "text/Fcb.h"
#include "text/PositionTriple.h"

namespace zv {

class Buffer;
class C_Line;
class EditOwner;
class Fcb;
class Location;
class UndoHistory;

class C_Cursor {
  Buffer* buffer_ = nullptr;  // null: detached
  Fcb* block_ = nullptr;
  int32_t index_ = 0;  // of its line in the block
  int32_t column_ = 0;
  int32_t wanted_ = 0;        // display column kept across vertical moves
  bool wantedValid_ = false;

public:
  C_Cursor() = default;
  // Line -1 or past the last line: the end of the last line. Column -1 or past the end: the end
  // of the line; any other negative column: 0.
  C_Cursor(Buffer* buffer, int32_t line, int32_t column);
  C_Cursor(const C_Cursor& other);
  explicit C_Cursor(const Location& location);
  C_Cursor& operator=(const C_Cursor& other);
  ~C_Cursor();

  Buffer* Buf() const noexcept { return buffer_; }
  Fcb* Block() const noexcept { return block_; }
  C_Line* Line() const noexcept { return block_ ? block_->Line(index_) : nullptr; }
  int32_t Index() const noexcept { return index_; }
  int32_t Column() const noexcept { return column_; }
  int32_t LineNumber() const noexcept;
  int32_t LineLength() const noexcept;
  PositionTriple Triple() const noexcept;
  bool WantedValid() const noexcept { return wantedValid_; }
  int32_t Wanted() const noexcept { return wanted_; }

  void Attach(Buffer* buffer);
  void CopyFrom(const C_Cursor& other);
  void SetColumn(int32_t column) noexcept;
  bool IsAfter(const C_Cursor& other) const noexcept;
  // Re-homes the cursor on the line at the index of a block (re-registering when the block
  // changes).
  void PlaceAt(Fcb* block, int32_t index, int32_t column);
  void InvalidateWanted() noexcept { wantedValid_ = false; }

  // Vertical motions.
  int32_t Up(int32_t n, bool keep);
  int32_t Down(int32_t n, bool keep);
  int32_t UpClamped(int32_t& n, bool keep);
  int32_t DownClamped(int32_t& n, bool keep);
  int32_t ToFirstLine(bool column0, bool keep);
  int32_t ToLastLine(bool column0, bool keep);
  int32_t ToLine(int32_t n);

  // Horizontal motions (with wrap a line break counts as one character).
  int32_t Left(int32_t n, bool wrap);
  int32_t Right(int32_t n, bool wrap);
  int32_t WordLeft();
  int32_t WordRight();
  int32_t ToWordStart();
  int32_t ToRunEnd();
  int32_t ElementLeft();
  int32_t ElementRight();
  int32_t ToElementStart();
  int32_t ToElementEnd();
  int32_t BackTab(int32_t tabWidth);
  int32_t ClampColumn();
  int32_t ToLineStart();
  int32_t ToLineEnd();
  int32_t ToDisplayColumn(int32_t displayColumn);
  int32_t DisplayColumn(int32_t index) const;

  // Edit-control offsets: every line before the cursor's counts its length plus 2.
  int32_t Offset() const;
  int32_t SetOffset(int32_t offset);

  // The display column kept across vertical moves.
  void SetWanted(bool flag);
  void ApplyWanted();

  // Edits on the cursor's line. Insert does not move any cursor; the caller advances this one.
  int32_t Insert(const char16_t* text, int32_t count, bool recordUndo);
  int32_t Insert(std::u16string_view text, bool recordUndo) {
    return Insert(text.data(), static_cast<int32_t>(text.size()), recordUndo);
  }
  // The text as given, whatever expand tabs says (undo puts back exactly what was there).
  int32_t InsertVerbatim(const char16_t* text, int32_t count, bool recordUndo);
  int32_t Delete(int32_t count, bool recordUndo, bool moveOthers);
  int32_t DeleteChar(bool recordUndo) { return Delete(1, recordUndo, true); }
  // The count characters at the cursor give way to the text, as Delete and Insert would, but both
  // happen or neither; verbatim keeps the text's tabs whatever expand tabs says.
  int32_t Replace(int32_t count, const char16_t* text, int32_t textCount, bool verbatim = false);
  // Where a cursor at was on the line goes when the count characters at column give way to
  // count + delta: within them to the column when they shrink, behind them it follows the length.
  static int32_t ColumnAfterReplace(int32_t was, int32_t column, int32_t count, int32_t delta) noexcept {
    return was < column + count && delta < 0 ? column : std::max(was + delta, column);
  }
  int32_t SplitLine(bool restore, bool autoIndent);
  int32_t JoinNext();

  // The text as Insert puts it in: with expand tabs on, each tab becomes the spaces that reach the
  // next tab stop (in the string given for them).
  std::u16string_view Typed(const char16_t* text, int32_t count, std::u16string& expanded) const;

private:
  friend class Fcb;
  friend class Buffer;
  void Register(Fcb* block);
  void Unregister() noexcept;
  void Detach() noexcept;
  EditOwner* Owner() const noexcept;
  UndoHistory* History() const noexcept;
  void MoveToLine(int32_t number);
  int32_t CharClass(char16_t c) const;
  // The characters a stretch from the column covers (-1: to the line end), or -1 when it would
  // pass the line end.
  int32_t StretchCount(int32_t count) const noexcept;
};

}  // namespace zv
