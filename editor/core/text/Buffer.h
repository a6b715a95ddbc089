// The text of one editor window: a list of blocks (Fcb) of lines (C_Line).
//
// A buffer always holds at least one block, and a new or cleared buffer one empty line; only a
// detached buffer (the deleted text kept by an undo record, text on its way in) starts without
// blocks. Whole runs of lines move between buffers by relinking blocks, never by copying text.
//
// Line numbers and edit-control offsets come from two partitions of the blocks (lines, and
// characters with 2 for each line break) with a deferred step, so a look-up in either direction
// is a binary search over the blocks and an edit near the last one moves few numbers. Blocks
// whose lines or text changed are listed and counted again when a number is next read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/EditOwner.h"
#include "text/ChangeList.h"
#include "text/Fcb.h"
#include "text/GapVector.h"
#include "text/Location.h"
#include "text/StepPartition.h"
#include "text/TextChange.h"

namespace zv {

class C_Cursor;

// Encoding flags: how a file was read and how Save writes it.
enum EncodingFlags : int32_t {
  kEncodingUtf16Le = 0,   // no byte-order mark
  kEncodingUtf16Be = 1,   // FE FF, big-endian units
  kEncodingAnsi = 2,      // the ANSI code page, no mark
  kEncodingUtf8 = 4,      // EF BB BF, then UTF-8
  kEncodingUtf16LeMark = 8,  // FF FE, little-endian units
  kEncodingUtf16BeMark = 9,  // as 1
};

// Last error of Save.
enum LastError : int32_t {
  kErrorNone = 0,
  kErrorCannotWrite = -1,
  kErrorCharactersLost = -2,
};

class Buffer {
  EditOwner* owner_ = nullptr;
  int32_t widest_ = 2;
  GapVector<Fcb*> blocks_;  // owned
  mutable StepPartition<int32_t> lineStarts_;
  mutable StepPartition<int64_t> charStarts_;
  mutable ChangeList linesChanged_{&Fcb::linesSlot};
  mutable ChangeList charsChanged_{&Fcb::charsSlot};
  mutable size_t changedFrom_ = kNoBlock;  // every block from here on is to be counted again
  mutable size_t indexedBefore_ = 0;   // the blocks before this one know their place
  mutable size_t lastBlock_ = 0;       // the block of the last look-up: the next is mostly near
  int32_t finalLineEnd_ = 0;
  int32_t encoding_ = 0;
  int32_t lastError_ = 0;
  TextChange pending_;       // what the edit under way has done so far, but its lines
  // The lines the edit under way changed, kept as positions because lines move within and
  // between blocks; they become pending_'s lines when the change is reported. Each position knows
  // its entry, so a line's entry is found among the few positions of its block: an edit of
  // 100,000 lines does not search a list of 100,000. A forgotten entry keeps its place, empty.
  struct ChangedLine {
    std::unique_ptr<Location> where;
    bool added = false;
  };
  std::vector<ChangedLine> changedLines_;
  std::vector<std::unique_ptr<Location>> spareLocations_;  // no allocation per edit
  TextChange spare_;         // a reported change kept empty for its storage: no allocation per edit
  int32_t changeDepth_ = 0;  // open ChangeScopes

  friend class ChangeScope;
  void ReportChange() noexcept;
  void CollectChangedLines(TextChange& change) noexcept;
  // The entry a position of the block marks for this buffer, or null.
  ChangedLine* EntryOf(const Location& where) noexcept;
  template <class Gone>
  void ForgetChangedLinesWhere(const Fcb& block, Gone gone) noexcept;
  void SpareLocation(std::unique_ptr<Location> where) noexcept;

public:
  struct NoBlocks {};

  explicit Buffer(EditOwner* owner = nullptr);
  Buffer(EditOwner* owner, NoBlocks);
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  virtual ~Buffer();
  // Called whenever the widest measure changes; the window sets its horizontal scroll range.
  virtual void WidthChanged() {}

  EditOwner* Owner() const noexcept { return owner_; }
  int32_t Widest() const noexcept { return widest_; }

  // Blocks and lines.
  static constexpr size_t kNoBlock = static_cast<size_t>(-1);
  size_t BlockIndexOf(int32_t number) const noexcept;
  // A block's place in the list (-1 when it is not one of this buffer's) and its first line.
  int32_t IndexOf(const Fcb& block) const noexcept;
  int32_t FirstLineOf(const Fcb& block) const noexcept;
  int32_t BlockCount() const noexcept { return static_cast<int32_t>(blocks_.size()); }
  Fcb* Block(int32_t i) const noexcept { return i >= 0 && i < BlockCount() ? blocks_[static_cast<size_t>(i)] : nullptr; }
  Fcb* BlockOfLine(int32_t number) const noexcept;
  // The line is read straight from its block, which the partition's guess mostly finds at once;
  // the partition knows how many lines the block holds, so its own fields are not read.
  C_Line* LineAt(int32_t number) const noexcept {
    if (LinesPending())
      Settle(false);
    if (number < 0 || number >= lineStarts_.Total())
      return nullptr;
    int32_t first = 0, end = 0;
    size_t i = lineStarts_.Guess(number, first, end);
    if (number < first || number >= end)
      i = BlockNearLastOf(number, first, end);
    lastBlock_ = i;
    return blocks_[i]->lines.AtCounted(static_cast<size_t>(number - first), static_cast<size_t>(end - first));
  }
  // The length of a line (-1 past the end).
  int32_t LengthOfLine(int32_t number) const noexcept {
    const C_Line* line = LineAt(number);
    return line ? line->Length() : -1;
  }
  int32_t LastLineNumber() const noexcept;
  int32_t LineCount() const noexcept { return LastLineNumber() + 1; }
  bool IsEmptyText() const noexcept;
  void Clear();
  // Lets every block go and leaves none: for an owner that is going, while it is still whole.
  void ReleaseBlocks() noexcept;

  void AppendBlock(std::unique_ptr<Fcb> block);
  // Appends a line at the end by growth rule 1 (loading, inserting text): a full last block is
  // split in half first.
  int32_t AppendLine(C_Line&& line);
  // Appends a line at the end by growth rule 2 (bulk append from the host): a new block is opened
  // once the last one holds more than two thirds of its capacity.
  int32_t AppendLineBulk(C_Line&& line);
  // Room for count more blocks, so that inserting them cannot fail.
  void ReserveBlocks(size_t count);
  // Inserts a block after the one at the index (-1: at the front) and takes ownership of it.
  void InsertBlockAfter(int32_t index, std::unique_ptr<Fcb> block);
  // Unlinks the block at the index; its cursors and Locations move to the end of the line before
  // it (or to the start of the block after it). The block keeps its lines.
  std::unique_ptr<Fcb> RemoveBlock(int32_t index);
  // Unlinks the block at the index as it is (its registered positions stay with it).
  std::unique_ptr<Fcb> UnlinkBlock(int32_t index);
  // The block's lines, or the text of one of them, changed: its counts are taken again when a
  // number is next read.
  void Changed(Fcb& block) noexcept;
  // Every block from the index on may have changed in ways not reported (the safe form of
  // Changed for code that edits blocks wholesale).
  void Renumber(int32_t fromIndex) noexcept;

  // Widest line measure: only grows while editing.
  void NoteLineWidth(const C_Line& line);
  void RecomputeWidth();
  void ForgetElementWidths();

  // Splits a line; the tail becomes the first line of a new block right after this one.
  C_Line* SplitLineAt(Fcb* block, int32_t lineIndex, int32_t column, bool shrink);
  // After a change to a line of the block: counts and width now; the line goes into the change
  // being collected (added: made by a line break).
  void LineChanged(Fcb& block, C_Line& line, bool added = false) noexcept;
  // Parts of the change being collected, each reported now when no edit is under way.
  void NoteCharacters(int32_t inserted, int32_t deleted) noexcept;
  void NoteLineDelta(int32_t delta) noexcept;
  void NoteModified() noexcept;
  void NoteRecolour() noexcept;
  // A line about to lose characters: an unscanned one's old text goes with the change.
  void NoteBeforeDelete(const C_Line& line);
  // Lines leaving the text are no longer part of the change.
  void ForgetChangedLine(const Fcb& block, const C_Line* line) noexcept;
  void ForgetChangedLines(const Fcb& block) noexcept;

  // Block transfer: moves every block of the source in at the cursor (the source is left empty).
  int32_t InsertBuffer(C_Cursor& at, Buffer& source, C_Cursor* end);
  // Everything InsertBuffer of the source at the cursor, with the end given, needs, made now (the
  // text only gains a block boundary behind the cursor's line), with room for positions more on
  // the line and blocks more in the text: an edit elsewhere in between that stays within them
  // (and leaves the end on the line) leaves the insertion nothing to allocate. False when the line
  // has no room.
  bool MakeRoomToInsert(const C_Cursor& at, Buffer& source, const C_Cursor* end, size_t positions = 0,
                        size_t blocks = 0);

  // Edit-control offsets: every line counts its length plus 2 for CR LF.
  int32_t LineFromOffset(int32_t offset) const;
  int32_t OffsetOfLine(int32_t line) const;
  int32_t LineLengthAt(int32_t offset) const;
  // The characters of the text with 2 for each line break (WM_GETTEXTLENGTH), at most INT32_MAX.
  int32_t TextLength() const noexcept;
  // The offset of a position (column clamped to its line), at most INT32_MAX.
  int64_t OffsetOf(const Fcb& block, int32_t lineIndex, int32_t column) const noexcept;
  // The line and column of an offset (a column inside a line break is the line's end); false past
  // the end of the text.
  bool Locate(int64_t offset, int32_t& number, int32_t& column) const noexcept;

  // Files.
  int32_t FinalLineEnd() const noexcept { return finalLineEnd_; }
  void SetFinalLineEnd(int32_t on) noexcept { finalLineEnd_ = on ? 1 : 0; }
  int32_t Encoding() const noexcept { return encoding_; }
  // The encoding of the next save: 2, 4, 8 or 9 as given, anything else UTF-16 LE without mark.
  void SetEncoding(int32_t encoding) noexcept;
  int32_t LastErrorCode() const noexcept { return lastError_; }
  int32_t Load(const std::u16string& path);
  int32_t Save(const std::u16string& path);
  int32_t SaveEncoded(const std::u16string& path, int32_t encoding);
  int32_t InsertFile(const std::u16string& path, C_Cursor& at, C_Cursor* end);
  int32_t InsertString(std::u16string_view text, C_Cursor& at, C_Cursor* end);
  int32_t InsertString(const char16_t* text, C_Cursor& at, C_Cursor* end);
  // The text's lines (split at LF, CR LF) after the last line of a detached buffer.
  void AppendLines(std::u16string_view text);
  // The whole text becomes the given one (split at LF, CR LF), or stays as it was when memory runs
  // out (std::bad_alloc).
  void ReplaceText(std::u16string_view text);
  // The in-memory halves of Load and Save, for callers that hold the bytes already.
  int32_t LoadBytes(std::string_view bytes);
  int32_t EncodeText(std::string& out);

  // The text with LF between lines (for tests and callers that want it whole).
  std::u16string Text() const;

private:
  const AnsiCodePage& CodePage() const;
  // Brings the partitions up to date with the changed blocks (the characters only when asked).
  void Settle(bool characters) const noexcept;
  bool LinesPending() const noexcept { return !linesChanged_.Empty() || changedFrom_ != kNoBlock; }
  // The block of a line the guess missed, with its first line and end: reads in order stay in the
  // block of the last look-up or reach the next one.
  size_t BlockNearLastOf(int32_t number, int32_t& first, int32_t& end) const noexcept;
  void TextChanged(Fcb& block) noexcept;  // a line's text, not the number of lines
  void Linked(size_t index);
  void Unlinked(size_t index) noexcept;
  void Emptied() noexcept;  // the partitions of a buffer left without blocks
  void ForgetChanges() noexcept;
  void DeleteBlocks() noexcept;  // last first, as the destructor wants
  friend class Fcb;
  void Forget(Fcb& block) noexcept;  // the block leaves the list of changed blocks
  // Whole or not at all: the room it needs is made before the first old block goes.
  void AdoptBlocks(Buffer& from);
  // Makes this buffer the owner of a block coming from another (its positions come along).
  void TakeOver(Fcb& block);
};

}  // namespace zv
