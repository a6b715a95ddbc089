// A character typed, Enter pressed or text pasted over a selection, as the window does it: in one
// undo group and one change scope, the selection's text is deleted and the new text inserted where
// it began. The window gets one change (its lines rescanned once), and the undo history is what it
// was without the scope: one undo step restores the selection's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Buffer.h"
#include "text/C_Cursor.h"
#include "text/ChangeScope.h"
#include "text/Region.h"
#include "text/UndoGroup.h"
#include "text/UndoHistory.h"

using namespace zv;

namespace {

struct Change {
  std::vector<std::u16string> lines;
  int32_t lineDelta;
  bool modified, recolour;
};

// The window's side of the store: its caret and undo history, and the changes it is told of.
struct Window : EditOwner {
  Buffer text{this};
  UndoHistory undo{this};
  C_Cursor caret;
  std::vector<Change> changes;

  explicit Window(std::u16string_view content) {
    caret.Attach(&text);
    text.InsertString(content, caret, nullptr);
    caret.Attach(&text);
    undo.ClearAll();
    changes.clear();
  }
  C_Cursor* Caret() override { return &caret; }
  UndoHistory* History() override { return &undo; }
  void TextChanged(TextChange& change) override {
    Change seen{{}, change.lineDelta, change.modified, change.recolour};
    for (const TextChange::Line& entry : change.lines)
      seen.lines.emplace_back(entry.line->View());
    changes.push_back(std::move(seen));
    EditOwner::TextChanged(change);
  }

  // The indenter's step after a line break, as a bound indenter makes it (an unbound one leaves
  // the caret at column 0).
  std::u16string indent;
  void IndentNewLine(C_Cursor& cursor) override {
    cursor.SetColumn(0);
    if (indent.empty())
      return;
    undo.BreakMerge();
    cursor.Insert(indent, true);
    undo.BreakMerge();
    cursor.SetColumn(static_cast<int32_t>(indent.size()));
  }

  void DeleteSelection(const C_Cursor& start, const C_Cursor& end) {
    Region region(start, end);
    region.Delete();
    caret.CopyFrom(C_Cursor(region.End()));
  }

  void TypeOver(const C_Cursor& start, const C_Cursor& end, char16_t c, bool oneChange) {
    UndoGroup step(&undo);
    ChangeScope change(oneChange ? &text : nullptr);
    DeleteSelection(start, end);
    int32_t n = caret.Insert(&c, 1, true);
    caret.SetColumn(caret.Column() + n);
  }

  void EnterOver(const C_Cursor& start, const C_Cursor& end, bool oneChange) {
    UndoGroup step(&undo);
    ChangeScope change(oneChange ? &text : nullptr);
    DeleteSelection(start, end);
    caret.SplitLine(false, true);
  }

  // The selection goes in a group of its own inside the paste's; text with line breaks is
  // inserted as a region.
  void PasteOver(const C_Cursor& start, const C_Cursor& end, std::u16string_view pasted, bool oneChange) {
    UndoGroup step(&undo);
    ChangeScope change(oneChange ? &text : nullptr);
    {
      UndoGroup clear(&undo);
      DeleteSelection(start, end);
    }
    if (pasted.find(u'\n') == std::u16string_view::npos) {
      int32_t n = caret.Insert(pasted, true);
      caret.SetColumn(caret.Column() + n);
      return;
    }
    C_Cursor from(caret);
    C_Cursor to;
    text.InsertString(pasted, caret, &to);
    if (to.Buf()) {
      undo.RecordInsertRegion(from, to);
      caret.CopyFrom(to);
    }
  }
};

std::u16string Numbered(int32_t lines) {
  std::u16string content;
  for (int32_t i = 0; i < lines; ++i)
    content += u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"\n";
  return content + u"end";
}

}  // namespace

TEST(TypedReplacement, OneChangeAndOneUndoStep) {
  struct Case {
    const char* name;
    std::u16string content;
    int32_t fromLine, fromColumn, toLine, toColumn;
    std::u16string after;
    std::u16string joined;  // the one line of the change
    int32_t lineDelta;
  } const cases[] = {
      {"within a line", u"abcdef\nghi", 0, 1, 0, 4, u"aXef\nghi", u"aXef", 0},
      {"across two lines", u"abc\ndef\nghi", 0, 1, 1, 2, u"aXf\nghi", u"aXf", -1},
      {"the whole text", u"abc\ndef", 0, 0, 1, 3, u"X", u"X", -1},
      {"100,000 lines", Numbered(100000), 2, 3, 99999, 4, u"", u"linX d", -99997},
  };
  for (const Case& c : cases) {
    for (bool oneChange : {false, true}) {
      Window window(c.content);
      C_Cursor from(&window.text, c.fromLine, c.fromColumn), to(&window.text, c.toLine, c.toColumn);
      window.TypeOver(from, to, u'X', oneChange);
      if (c.content.size() < 100) {
        EXPECT_EQ(window.text.Text(), c.after) << c.name;
      }
      EXPECT_EQ(window.caret.LineNumber(), c.fromLine) << c.name;
      EXPECT_EQ(window.caret.Column(), c.fromColumn + 1) << c.name;
      // Without the scope the deletion and the insertion are told apart; with it, once.
      ASSERT_EQ(window.changes.size(), oneChange ? 1u : 2u) << c.name;
      const Change& last = window.changes.back();
      EXPECT_EQ(last.lines, std::vector<std::u16string>{c.joined}) << c.name;
      if (oneChange) {
        EXPECT_EQ(last.lineDelta, c.lineDelta) << c.name;
        EXPECT_TRUE(last.modified) << c.name;
        EXPECT_TRUE(last.recolour) << c.name;  // a region went: colouring starts its pass again
      }
      // The undo history is the same either way: one step, undone at once.
      EXPECT_EQ(window.undo.UndoCount(), 1) << c.name;
      EXPECT_EQ(window.undo.UndoRecords(), 2) << c.name;
      window.changes.clear();
      ASSERT_EQ(window.undo.Undo(1), 1) << c.name;
      EXPECT_EQ(window.text.Text(), c.content) << c.name;
      EXPECT_EQ(window.undo.UndoCount(), 0) << c.name;
      EXPECT_EQ(window.undo.RedoCount(), 1) << c.name;
      ASSERT_EQ(window.undo.Redo(1), 1) << c.name;
      EXPECT_EQ(window.text.LineAt(c.fromLine)->View(), c.joined) << c.name;
    }
  }
}

// Enter and paste over a selection: one change with the scope, and the same undo history with it
// as without it (its steps, its records, the text one undo and one redo give back).
TEST(TypedReplacement, EnterAndPasteOverASelection) {
  struct Case {
    const char* name;
    std::u16string content;
    int32_t fromLine, fromColumn, toLine, toColumn;
    enum { kEnter, kPaste } edit;
    std::u16string indentOrPasted;  // the indenter's indentation, or the pasted text
    std::u16string after;
    int32_t caretLine, caretColumn;
    std::vector<std::u16string> lines;  // of the one change: where the edit began and ended
  } const cases[] = {
      {"Enter within a line", u"abcdef\nghi", 0, 1, 0, 4, Case::kEnter, u"", u"a\nef\nghi", 1, 0, {u"a", u"ef"}},
      {"Enter across lines, indented", u"abc\ndef\nghi", 0, 1, 1, 2, Case::kEnter, u"  ", u"a\n  f\nghi", 1, 2, {u"a", u"  f"}},
      {"Enter over the whole text", u"abc\ndef", 0, 0, 1, 3, Case::kEnter, u"", u"\n", 1, 0, {u"", u""}},
      {"Enter over 100,000 lines", Numbered(100000), 2, 3, 99999, 4, Case::kEnter, u"\t", u"", 3, 1, {u"lin", u"\t d"}},
      {"paste a word within a line", u"abcdef\nghi", 0, 1, 0, 4, Case::kPaste, u"XY", u"aXYef\nghi", 0, 3, {u"aXYef"}},
      {"paste lines across lines", u"abc\ndef\nghi", 0, 1, 1, 2, Case::kPaste, u"X\nY\nZ", u"aX\nY\nZf\nghi", 2, 1, {u"aX", u"Zf"}},
      {"paste lines over the whole text", u"abc\ndef", 0, 0, 1, 3, Case::kPaste, u"X\nY", u"X\nY", 1, 1, {u"X", u"Y"}},
      {"paste lines over 100,000 lines", Numbered(100000), 2, 3, 99999, 4, Case::kPaste, u"X\nY", u"", 3, 1, {u"linX", u"Y d"}},
  };
  for (const Case& c : cases) {
    int32_t undoRecords[2] = {};
    for (bool oneChange : {false, true}) {
      Window window(c.content);
      C_Cursor from(&window.text, c.fromLine, c.fromColumn), to(&window.text, c.toLine, c.toColumn);
      if (c.edit == Case::kEnter) {
        window.indent = c.indentOrPasted;
        window.EnterOver(from, to, oneChange);
      } else {
        window.PasteOver(from, to, c.indentOrPasted, oneChange);
      }
      std::u16string after = window.text.Text();
      if (c.content.size() < 100) {
        EXPECT_EQ(after, c.after) << c.name;
      }
      EXPECT_EQ(window.caret.LineNumber(), c.caretLine) << c.name;
      EXPECT_EQ(window.caret.Column(), c.caretColumn) << c.name;
      if (oneChange) {
        ASSERT_EQ(window.changes.size(), 1u) << c.name;
        const Change& change = window.changes.back();
        EXPECT_EQ(change.lineDelta, c.caretLine - c.toLine) << c.name;
        EXPECT_TRUE(change.modified) << c.name;
        EXPECT_TRUE(change.recolour) << c.name;  // a region went: colouring starts its pass again
        EXPECT_EQ(change.lines, c.lines) << c.name;  // each once (lines pasted whole are not among them)
      } else {
        EXPECT_GE(window.changes.size(), 2u) << c.name;
      }
      // One undo step either way, with the same records; it gives back the text, redo the edit.
      undoRecords[oneChange] = window.undo.UndoRecords();
      EXPECT_EQ(window.undo.UndoCount(), 1) << c.name;
      ASSERT_EQ(window.undo.Undo(1), 1) << c.name;
      EXPECT_EQ(window.text.Text(), c.content) << c.name;
      ASSERT_EQ(window.undo.Redo(1), 1) << c.name;
      EXPECT_EQ(window.text.Text(), after) << c.name;
    }
    EXPECT_EQ(undoRecords[1], undoRecords[0]) << c.name;
  }
}
