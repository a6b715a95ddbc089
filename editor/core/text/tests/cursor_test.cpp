/*
 * Checks how a cursor over a text buffer is placed, moved and used for edits. Most tests run a
 * table of small cases: a cursor is set at a line and column, one call is made, and its answer and
 * the resulting position are compared with the row. The editing tests also look at other cursors
 * on the same buffer, which must follow changes they did not make. Positions are zero-based line
 * and column pairs, and an answer of 0 reports that a call could not do what was asked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestEditor.h"

namespace zv::test {
namespace {

// A position as one value, so that a failed comparison shows line and column together.
struct Pos {
  int32_t line, column;
  bool operator==(const Pos& o) const { return line == o.line && column == o.column; }
};
// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it has
// to stay in the namespace of Pos.
std::ostream& operator<<(std::ostream& os, const Pos& p) { return os << "(" << p.line << "," << p.column << ")"; }
Pos At(const C_Cursor& c) { return {c.LineNumber(), c.Column()}; }

TEST(Cursor, ConstructionClampsToTheText) {
  struct Case {
    int32_t line, column;
    Pos expected;
  };
  const Case cases[] = {
      {10, 0, {2, 3}}, {-1, 0, {2, 3}}, {1, 99, {1, 2}}, {1, -1, {1, 2}}, {1, -5, {1, 0}}, {0, 1, {0, 1}},
  };
  Buffer buffer;
  C_Cursor start(&buffer, 0, 0);
  buffer.InsertString(u"abcd\nef\nghi", start, nullptr);
  for (const Case& c : cases)
    EXPECT_EQ(At(C_Cursor(&buffer, c.line, c.column)), c.expected) << c.line << "," << c.column;
  // With no buffer behind it, a cursor answers 0 to a motion or an insertion.
  C_Cursor detached;
  EXPECT_EQ(detached.Buf(), nullptr);
  EXPECT_EQ(detached.Up(1, false), 0);
  EXPECT_EQ(detached.Insert(u"x", true), 0);
}

// Answer and position are both checked because 0 does not always mean that the cursor stayed.
// Left(5) from (0,2) answers 0 but goes to (0,0), and ToLine(9) answers 0 and ends at (0,0), while
// a refused Up or Down leaves the cursor alone. A wrapped line break costs one step: Left(3) from
// (1,2) takes two characters and then the break, reaching (0,8).
TEST(Cursor, MotionsFollowTheirRules) {
  struct Case {
    const char* name;
    Pos from;
    std::function<int32_t(C_Cursor&)> motion;
    int32_t answer;
    Pos to;
  };
  // Lines: "foo  bar", "a+=b", "abcdefgh", "", "x"
  const Case cases[] = {
      {"left wraps to the start of line 0", {0, 2}, [](C_Cursor& c) { return c.Left(5, true); }, 0, {0, 0}},
      {"left without wrap refuses", {1, 2}, [](C_Cursor& c) { return c.Left(3, false); }, 0, {1, 2}},
      {"left wraps one line", {1, 2}, [](C_Cursor& c) { return c.Left(3, true); }, 1, {0, 8}},
      {"left negative refused", {1, 2}, [](C_Cursor& c) { return c.Left(-1, true); }, 0, {1, 2}},
      {"right wraps over a break", {0, 8}, [](C_Cursor& c) { return c.Right(3, true); }, 1, {1, 2}},
      {"right stops at the end", {4, 0}, [](C_Cursor& c) { return c.Right(5, true); }, 0, {4, 1}},
      {"right without wrap refuses", {1, 3}, [](C_Cursor& c) { return c.Right(2, false); }, 0, {1, 3}},
      {"word right over blanks", {0, 0}, [](C_Cursor& c) { return c.WordRight(); }, 1, {0, 5}},
      {"word left back", {0, 5}, [](C_Cursor& c) { return c.WordLeft(); }, 1, {0, 0}},
      {"word right onto operators", {1, 0}, [](C_Cursor& c) { return c.WordRight(); }, 1, {1, 1}},
      {"word right over operators", {1, 1}, [](C_Cursor& c) { return c.WordRight(); }, 1, {1, 3}},
      {"word right at line end wraps", {0, 8}, [](C_Cursor& c) { return c.WordRight(); }, 1, {1, 0}},
      {"word left at column 0 wraps", {1, 0}, [](C_Cursor& c) { return c.WordLeft(); }, 1, {0, 8}},
      {"word start from the end", {0, 8}, [](C_Cursor& c) { return c.ToWordStart(); }, 1, {0, 5}},
      {"run end", {0, 5}, [](C_Cursor& c) { return c.ToRunEnd(); }, 1, {0, 8}},
      {"back tab from 6", {2, 6}, [](C_Cursor& c) { return c.BackTab(4); }, 1, {2, 4}},
      {"back tab from 4", {2, 4}, [](C_Cursor& c) { return c.BackTab(4); }, 1, {2, 0}},
      {"back tab with a zero width", {2, 4}, [](C_Cursor& c) { return c.BackTab(0); }, 1, {2, 3}},
      {"up past line 0 fails", {1, 1}, [](C_Cursor& c) { return c.Up(2, false); }, 0, {1, 1}},
      {"down past the end fails", {3, 0}, [](C_Cursor& c) { return c.Down(2, false); }, 0, {3, 0}},
      {"to line past the end", {3, 0}, [](C_Cursor& c) { return c.ToLine(9); }, 0, {0, 0}},
      {"to last line", {1, 2}, [](C_Cursor& c) { return c.ToLine(-1); }, 1, {4, 0}},
      {"to display column", {2, 0}, [](C_Cursor& c) { return c.ToDisplayColumn(5); }, 1, {2, 5}},
      {"line end", {2, 1}, [](C_Cursor& c) { return c.ToLineEnd(); }, 1, {2, 8}},
  };
  TestEditor editor(u"foo  bar\na+=b\nabcdefgh\n\nx");
  for (const Case& c : cases) {
    // A new cursor for each row keeps the end of one motion, or its wanted column, out of the
    // next.
    C_Cursor cursor(&editor.buffer, c.from.line, c.from.column);
    EXPECT_EQ(c.motion(cursor), c.answer) << c.name;
    EXPECT_EQ(At(cursor), c.to) << c.name;
  }
}

TEST(Cursor, ClampedMovesReportTheLinesTaken) {
  TestEditor editor(u"a\nb\nc");
  C_Cursor cursor(&editor.buffer, 1, 0);
  int32_t n = 5;
  EXPECT_EQ(cursor.DownClamped(n, false), 1);
  EXPECT_EQ(n, 1);
  n = 7;
  EXPECT_EQ(cursor.UpClamped(n, false), 1);
  EXPECT_EQ(n, 2);
  n = 3;
  EXPECT_EQ(cursor.UpClamped(n, false), 0);
  EXPECT_EQ(n, 0);
}

TEST(Cursor, WantedColumnSurvivesShortLinesWhenSticky) {
  for (bool sticky : {true, false}) {
    TestEditor editor(u"0123456789abcdef\nabcde\n0123456789abcdef");
    editor.sticky = sticky;
    C_Cursor cursor(&editor.buffer, 0, 12);
    cursor.Down(1, true);
    EXPECT_EQ(cursor.Column(), 5);
    // The five-character line cuts column 12 to 5 in both rounds; when sticky, 12 is remembered
    // and the next Down returns to it.
    EXPECT_EQ(cursor.Wanted(), sticky ? 12 : 5);
    cursor.Down(1, true);
    EXPECT_EQ(cursor.Column(), sticky ? 12 : 5);
  }
  TestEditor editor(u"\tx\n0123456789");
  C_Cursor cursor(&editor.buffer, 1, 5);
  cursor.Up(1, true);  // a tab that spans the wanted column puts the cursor after it
  // Column() counts characters, not display columns, so the place after the tab is 1.
  EXPECT_EQ(cursor.Column(), 1);
}

TEST(Cursor, InsertExpandsTabsWhenAsked) {
  TestEditor editor(u"abc");
  editor.expandTabs = true;
  C_Cursor cursor(&editor.buffer, 0, 3);
  // From column 3 the tab reaches column 8, so five blanks go in and the answer is 5, not 1.
  EXPECT_EQ(cursor.Insert(u"\t", true), 5);
  EXPECT_EQ(editor.buffer.LineAt(0)->View(), u"abc     ");
  EXPECT_EQ(cursor.Column(), 3);  // the caller advances the cursor
  // The blanks form a single undo record, so one Undo takes them all out.
  EXPECT_EQ(editor.history.UndoCount(), 1);
  editor.history.Undo(1);
  EXPECT_EQ(editor.buffer.LineAt(0)->View(), u"abc");
}

TEST(Cursor, DeleteMovesOtherCursorsOnTheLine) {
  struct Case {
    int32_t count;
    int32_t answer;
    int32_t secondAfter;
  };
  // The second cursor starts at 8 and the deletion at 4. Deleting 3 pulls it back to 5; deleting 6
  // covers it, so it lands at 4. A count of -1 deletes to the line end, while 9 exceeds the six
  // characters left and is refused like -2, changing nothing.
  const Case cases[] = {{3, 1, 5}, {6, 1, 4}, {1, 1, 7}, {9, 0, 8}, {-1, 1, 4}, {-2, 0, 8}};
  for (const Case& c : cases) {
    TestEditor editor(u"0123456789");
    C_Cursor first(&editor.buffer, 0, 4);
    C_Cursor second(&editor.buffer, 0, 8);
    C_Cursor before(&editor.buffer, 0, 2);
    EXPECT_EQ(first.Delete(c.count, true, true), c.answer) << c.count;
    EXPECT_EQ(second.Column(), c.secondAfter) << c.count;
    EXPECT_EQ(before.Column(), 2);
  }
}

// Three characters from column 2 are replaced. One character in their place shifts the later
// cursors by -2 (4 to 2, 8 to 6); four shift them by +1 (4 to 5, 8 to 9).
TEST(Cursor, ReplaceMovesOtherCursorsByTheChange) {
  struct Case {
    std::u16string with;
    std::u16string text;
    int32_t insideAfter, beyondAfter;
  };
  const Case cases[] = {
      {u"X", u"01X56789", 2, 6},
      {u"WXYZ", u"01WXYZ56789", 5, 9},
  };
  for (const Case& c : cases) {
    TestEditor editor(u"0123456789");
    C_Cursor at(&editor.buffer, 0, 2);
    C_Cursor inside(&editor.buffer, 0, 4);
    C_Cursor beyond(&editor.buffer, 0, 8);
    EXPECT_EQ(at.Replace(3, c.with.data(), static_cast<int32_t>(c.with.size())), 1);
    EXPECT_EQ(editor.buffer.LineAt(0)->View(), c.text);
    EXPECT_EQ(inside.Column(), c.insideAfter);
    EXPECT_EQ(beyond.Column(), c.beyondAfter);
  }
  TestEditor editor(u"abc");
  C_Cursor at(&editor.buffer, 0, 2);
  // One character follows column 2, so replacing five is refused.
  EXPECT_EQ(at.Replace(5, u"x", 1), 0);
}

TEST(Cursor, ColourElementMotions) {
  TestEditor editor(u"foo  bar\nnext");
  C_Line& first = *editor.buffer.LineAt(0);
  first.SetElements(MakeElementList());
  first.Elements()->assign({{0, 0, 3}, {0, 3, 2}, {0, 5, 3}});
  // The same elements as a rescan leaves them: the later ones still to be moved by an edit.
  auto moved = MakeElementList();
  moved->assign({{0, 0, 3}, {0, 1, 2}, {0, 2, 3}});
  // Together the two shifts add 2 to the second start and 3 to the third, turning 1 and 2 into 3
  // and 5.
  moved->Shift(2, 1);
  moved->Shift(1, 2);
  struct Case {
    const char* name;
    Pos from;
    std::function<int32_t(C_Cursor&)> motion;
    int32_t answer;
    Pos to;
  };
  const Case cases[] = {
      {"element right", {0, 1}, [](C_Cursor& c) { return c.ElementRight(); }, 1, {0, 3}},
      {"element right past the last", {0, 8}, [](C_Cursor& c) { return c.ElementRight(); }, 1, {1, 0}},
      {"element left", {0, 6}, [](C_Cursor& c) { return c.ElementLeft(); }, 1, {0, 5}},
      {"element left at column 0", {1, 0}, [](C_Cursor& c) { return c.ElementLeft(); }, 1, {0, 8}},
      {"element left without elements", {1, 2}, [](C_Cursor& c) { return c.ElementLeft(); }, 0, {1, 2}},
      {"element start", {0, 4}, [](C_Cursor& c) { return c.ToElementStart(); }, 1, {0, 3}},
      {"element end", {0, 4}, [](C_Cursor& c) { return c.ToElementEnd(); }, 1, {0, 5}},
  };
  // Both rounds expect the same results, so motions must see shifted starts, not the stored ones.
  for (int round = 0; round < 2; ++round) {
    if (round == 1)
      first.SetElements(std::move(moved));
    for (const Case& c : cases) {
      C_Cursor cursor(&editor.buffer, c.from.line, c.from.column);
      EXPECT_EQ(c.motion(cursor), c.answer) << c.name << " round " << round;
      EXPECT_EQ(At(cursor), c.to) << c.name << " round " << round;
    }
  }
}

TEST(Cursor, OffsetsCountTwoPerLineBreak) {
  TestEditor editor(u"abc\ndefg");
  struct Case {
    int32_t offset, line;
  };
  const Case cases[] = {{0, 0}, {4, 0}, {5, 1}, {10, 1}, {11, -1}, {-5, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(editor.buffer.LineFromOffset(c.offset), c.line) << c.offset;
  EXPECT_EQ(editor.buffer.OffsetOfLine(1), 5);
  EXPECT_EQ(editor.buffer.OffsetOfLine(2), -1);
  EXPECT_EQ(editor.buffer.LineLengthAt(6), 4);
  EXPECT_EQ(editor.buffer.LineLengthAt(99), -1);
  editor.caret.ToLine(1);
  EXPECT_EQ(editor.buffer.LineFromOffset(-1), 1);
  EXPECT_EQ(editor.buffer.LineLengthAt(-1), 4);

  C_Cursor cursor(&editor.buffer, 0, 0);
  struct Place {
    int32_t offset, answer;
    Pos to;
  };
  // Offset 4 falls inside the line break and settles at the line's end, (0,3). Offset 50 answers 0
  // but still moves the cursor to the end of the text.
  const Place places[] = {{2, 1, {0, 2}}, {4, 1, {0, 3}}, {5, 1, {1, 0}}, {9, 1, {1, 4}}, {50, 0, {1, 4}}};
  for (const Place& p : places) {
    EXPECT_EQ(cursor.SetOffset(p.offset), p.answer) << p.offset;
    EXPECT_EQ(At(cursor), p.to) << p.offset;
  }
  EXPECT_EQ(C_Cursor(&editor.buffer, 1, 3).Offset(), 8);
}

}  // namespace
}  // namespace zv::test
