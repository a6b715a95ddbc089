// A stand-in for the editor window: owns a buffer, its undo history and a caret, and records
// the hooks the text store calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/Location.h"
#include "text/UndoHistory.h"

namespace zv::test {

// Serves the text store as its owner: it answers settings from plain fields a test may change, and
// keeps what the hooks hand it in lists the test reads afterwards. Buffer, history and caret work
// on one text; SetText starts that text afresh but leaves the lists as they are. The free helpers
// below copy out lines and block sizes and check the store's structure.
struct TestEditor : EditOwner {
  std::vector<std::string> calls;
  std::vector<AttrSplitRecord> splits;
  std::vector<AttrJoinRecord> joins;
  std::vector<int32_t> released;
  int32_t tabWidth = 8;
  int32_t indentUnit = 4;
  bool expandTabs = false;
  bool sticky = true;
  int32_t splitAnswer = 0;
  int32_t modified = 0;

  // Declared after the settings and lists above, so those are constructed before the buffer and
  // the history receive this pointer.
  Buffer buffer{this};
  UndoHistory history{this};
  C_Cursor caret;

  TestEditor() { caret.Attach(&buffer); }
  explicit TestEditor(std::u16string_view text) : TestEditor() { SetText(text); }

  void SetText(std::u16string_view text) {
    buffer.Clear();
    caret.Attach(&buffer);
    buffer.InsertString(text, caret, nullptr);
    caret.Attach(&buffer);
    history.ClearAll();
  }

  int32_t TabWidth() const override { return tabWidth; }
  int32_t IndentUnit() const override { return indentUnit; }
  bool ExpandTabs() const override { return expandTabs; }
  bool StickyColumn() const override { return sticky; }
  C_Cursor* Caret() override { return &caret; }
  UndoHistory* History() override { return &history; }
  int32_t AttrJoin(AttrJoinRecord& record) override {
    // The copy is taken before merged is set, so joins holds the record as it arrived; attributes
    // 1 and 4 give merged 5.
    joins.push_back(record);
    record.merged = record.first | record.second;
    return 1;
  }
  int32_t AttrSplit(AttrSplitRecord& record) override {
    calls.push_back("split");
    // AttrSplitMid fills the same list; the entry in calls tells the two hooks apart.
    splits.push_back(record);
    return splitAnswer;
  }
  int32_t AttrSplitMid(AttrSplitRecord& record) override {
    calls.push_back("splitmid");
    splits.push_back(record);
    return 0;
  }
  void AttrReleased(int32_t attribute) override { released.push_back(attribute); }
  // What one reported change held, with the changed lines as they read when it came.
  struct Change {
    std::vector<std::u16string> lines;
    std::vector<bool> added;
    int32_t inserted, deleted, lineDelta;
    bool modified, recolour;
  };
  std::vector<Change> changes;

  void TextChanged(TextChange& change) override {
    Change seen{{}, {}, change.inserted, change.deleted, change.lineDelta, change.modified, change.recolour};
    for (const TextChange::Line& entry : change.lines) {
      // The text is copied because later edits may change or remove the line the entry points at.
      seen.lines.emplace_back(entry.line->View());
      seen.added.push_back(entry.added);
    }
    changes.push_back(std::move(seen));
    if (change.modified)
      ++modified;
    if (change.recolour)
      calls.push_back("restart");
    // The base handler runs after the snapshot is stored, so nothing it does to the change reaches
    // the record.
    EditOwner::TextChanged(change);
  }
  void StopRecolour() override { calls.push_back("stop"); }
};

inline std::vector<std::u16string> Lines(const Buffer& buffer) {
  std::vector<std::u16string> lines;
  // LastLineNumber is an index, hence the inclusive bound: 0 still yields one line.
  for (int32_t i = 0; i <= buffer.LastLineNumber(); ++i)
    lines.emplace_back(buffer.LineAt(i)->View());
  return lines;
}

inline std::vector<int32_t> BlockSizes(const Buffer& buffer) {
  std::vector<int32_t> sizes;
  for (int32_t i = 0; i < buffer.BlockCount(); ++i)
    sizes.push_back(buffer.Block(i)->Count());
  return sizes;
}

// The store's invariants: consecutive numbering, non-empty blocks, and every registered position
// on a line of its own block.
inline void ExpectConsistent(const Buffer& buffer) {
  // A failed ASSERT leaves only this function, and the calling test goes on.
  ASSERT_GE(buffer.BlockCount(), 1);
  int32_t next = 0;
  for (int32_t i = 0; i < buffer.BlockCount(); ++i) {
    const Fcb& block = *buffer.Block(i);
    ASSERT_EQ(block.Index(), i);
    ASSERT_EQ(block.owner, &buffer);
    ASSERT_EQ(block.FirstLine(), next);
    ASSERT_GE(block.Count(), 1);
    next += block.Count();
    for (const C_Cursor* cursor : block.cursors) {
      ASSERT_EQ(cursor->Block(), &block);
      ASSERT_EQ(cursor->Buf(), &buffer);
      ASSERT_GE(block.IndexOf(cursor->Line()), 0);
    }
    for (const Location* location : block.locations) {
      ASSERT_EQ(location->Block(), &block);
      ASSERT_GE(block.IndexOf(location->Line()), 0);
    }
  }
}

}  // namespace zv::test
