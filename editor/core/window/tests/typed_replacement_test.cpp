// A character typed over a selection, as the window types it: in one undo group and one change
// scope, the selection's text is deleted and the character inserted where it began. The window
// gets one change (its lines rescanned once), and one undo step restores the selection's text.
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

  void TypeOver(const C_Cursor& start, const C_Cursor& end, char16_t c, bool oneChange) {
    UndoGroup step(&undo);
    ChangeScope change(oneChange ? &text : nullptr);
    Region region(start, end);
    region.Delete();
    caret.CopyFrom(C_Cursor(region.Start()));
    int32_t n = caret.Insert(&c, 1, true);
    caret.SetColumn(caret.Column() + n);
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
