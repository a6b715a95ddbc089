/*
 * Runs region deletions, moves, shifts and copies, and string insertions, on small texts and one
 * long one, and compares the text, the cursors and the undo records with expected values. Tables
 * whose cases edit a text build a new TestEditor for each case, so no case depends on the one
 * before. Deletions and moves are also undone and redone, which must give back the old text and
 * then the new one. Lines and columns count from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestEditor.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv::test {
namespace {

const char16_t* const kSeven = u"line0\nline1\nline2\nline3\nline4\nline5\nline6";

// Keeps the ends in the order given, so a test can pass them backwards.
Region RegionOf(Buffer& buffer, int32_t l1, int32_t c1, int32_t l2, int32_t c2) {
  return Region(C_Cursor(&buffer, l1, c1), C_Cursor(&buffer, l2, c2));
}

TEST(Region, DeleteTakesTheRightPathAndUndoRestores) {
  struct Case {
    const char* name;
    int32_t l1, c1, l2, c2;
    std::u16string after;
    std::u16string detached;
    int32_t startLine, startColumn;
  };
  const Case cases[] = {
      {"one character", 1, 2, 1, 3, u"line0\nlie1\nline2\nline3\nline4\nline5\nline6", u"n", 1, 2},
      {"whole lines", 3, 0, 6, 0, u"line0\nline1\nline2\nline6", u"\nline3\nline4\nline5", 2, 5},
      {"from line 0 takes the general path", 0, 0, 2, 0, u"line2\nline3\nline4\nline5\nline6", u"line0\nline1\n", 0, 0},
      {"across lines", 1, 3, 4, 2, u"line0\nlinne4\nline5\nline6", u"e1\nline2\nline3\nli", 1, 3},
      {"given backwards", 4, 2, 1, 3, u"line0\nlinne4\nline5\nline6", u"e1\nline2\nline3\nli", 1, 3},
      {"to the very end", 5, 5, 6, 5, u"line0\nline1\nline2\nline3\nline4\nline5", u"\nline6", 5, 5},
  };
  for (const Case& c : cases) {
    TestEditor editor(kSeven);
    C_Cursor below(&editor.buffer, 6, 1);
    // Drops the calls made while setting up, so that the first and last entries checked below come
    // from the deletion alone.
    editor.calls.clear();
    Region region = RegionOf(editor.buffer, c.l1, c.c1, c.l2, c.c2);
    EXPECT_EQ(region.Delete(), 1);
    EXPECT_EQ(editor.buffer.Text(), c.after) << c.name;
    EXPECT_EQ(region.Start().LineNumber(), c.startLine) << c.name;
    EXPECT_EQ(region.Start().Column(), c.startColumn) << c.name;
    // The kind must be right before the record is cast to the deletion type on the next line,
    // hence ASSERT and not EXPECT.
    ASSERT_EQ(editor.history.Top()->Kind(), UndoKind::DeleteRegion) << c.name;
    EXPECT_EQ(static_cast<const UndoDeleteRegion*>(editor.history.Top())->text->Text(), c.detached) << c.name;
    EXPECT_EQ(editor.calls.front(), "stop") << c.name;
    EXPECT_EQ(editor.calls.back(), "restart") << c.name;
    ExpectConsistent(editor.buffer);
    ASSERT_EQ(editor.history.Undo(1), 1);
    EXPECT_EQ(editor.buffer.Text(), kSeven) << c.name;
    ExpectConsistent(editor.buffer);
    ASSERT_EQ(editor.history.Redo(1), 1);
    EXPECT_EQ(editor.buffer.Text(), c.after) << c.name;
  }
}

// What is typed after a deletion goes where the text was taken out: a cursor that was inside the
// region (the caret of a deleted selection, of Delete on an empty line) ends there, whichever path
// the deletion took, and so does the region's end.
TEST(Region, CursorsInsideEndWhereTheTextWasTakenOut) {
  struct Case {
    const char* name;
    std::u16string text;
    int32_t l1, c1, l2, c2;
    int32_t line, column;  // a cursor inside the region
    std::u16string typed;  // X typed at that cursor afterwards
  };
  const Case cases[] = {
      {"one whole line", u"a\nb\nz", 1, 0, 2, 0, 1, 0, u"a\nXz"},
      {"an empty line", u"ab\n\ncd", 1, 0, 2, 0, 1, 0, u"ab\nXcd"},
      {"several lines, cursor in the middle", u"a\nb\nc\nd\nz", 1, 0, 4, 0, 2, 1, u"a\nXz"},
      {"the line before the last", u"a\nb\nc\nd\nz", 3, 0, 4, 0, 3, 0, u"a\nb\nc\nXz"},
      {"general path", u"ab\ncd\nef", 0, 1, 2, 1, 1, 1, u"aXf"},
  };
  for (const Case& c : cases) {
    TestEditor editor(c.text);
    C_Cursor inside(&editor.buffer, c.line, c.column);
    Region region = RegionOf(editor.buffer, c.l1, c.c1, c.l2, c.c2);
    ASSERT_EQ(region.Delete(), 1);
    // Compared with the region's end and not its start, because after a whole-line deletion the
    // start lies at the end of the line before.
    EXPECT_EQ(inside.LineNumber(), region.End().LineNumber()) << c.name;
    EXPECT_EQ(inside.Column(), region.End().Column()) << c.name;
    inside.Insert(u"X", true);
    EXPECT_EQ(editor.buffer.Text(), c.typed) << c.name;
    ExpectConsistent(editor.buffer);
  }
}

TEST(Region, DeletingAnEmptyRegionChangesNothing) {
  TestEditor editor(kSeven);
  Region region = RegionOf(editor.buffer, 2, 2, 2, 2);
  // Nothing to delete is still a success, but it must not leave an undo step that does nothing.
  EXPECT_EQ(region.Delete(), 1);
  EXPECT_EQ(editor.history.UndoCount(), 0);
  EXPECT_EQ(editor.buffer.Text(), kSeven);
}

TEST(Region, InsertBufferLinksBlocksIn) {
  struct Case {
    std::u16string into;
    int32_t line, column;
    std::u16string inserted;
    std::u16string after;
    int32_t endLine, endColumn;
  };
  // The end is where the last inserted piece stops. "xyz" at column 2 ends at column 5 of the same
  // line, while "x\ny\nzz" ends two lines down at column 2, the length of "zz". A closing break
  // makes the last piece empty, so the end is column 0 of the line that was pushed down.
  const Case cases[] = {
      {u"abcd", 0, 2, u"xyz", u"abxyzcd", 0, 5},
      {u"abcd", 0, 2, u"x\ny\nzz", u"abx\ny\nzzcd", 2, 2},
      {u"abcd\nef", 1, 0, u"1\n", u"abcd\n1\nef", 2, 0},
      {u"abcd", 0, 4, u"", u"abcd", 0, 4},
  };
  for (const Case& c : cases) {
    TestEditor editor(c.into);
    C_Cursor at(&editor.buffer, c.line, c.column);
    C_Cursor end;
    EXPECT_EQ(editor.buffer.InsertString(c.inserted, at, &end), 1);
    EXPECT_EQ(editor.buffer.Text(), c.after);
    EXPECT_EQ(end.LineNumber(), c.endLine) << std::string(c.after.begin(), c.after.end());
    EXPECT_EQ(end.Column(), c.endColumn) << std::string(c.after.begin(), c.after.end());
    ExpectConsistent(editor.buffer);
  }
}

// A moved text ends between from and after, and one undo step (the deletion and the insertion)
// puts it back, whether the place shares a line with the region or not; a cursor behind the
// place on another line stays behind the text.
TEST(Region, MovePutsTheTextAtThePlaceAndUndoTakesItBack) {
  struct Case {
    const char* name;
    int32_t l1, c1, l2, c2;
    int32_t line, column;  // the place
    std::u16string after;
    int32_t fromLine, fromColumn, afterLine, afterColumn;
  };
  const Case cases[] = {
      {"lines down", 1, 3, 2, 2, 4, 1, u"line0\nlinne2\nline3\nle1\nliine4\nline5\nline6", 3, 1, 4, 2},
      {"lines up", 4, 3, 5, 2, 1, 2, u"line0\nlie4\nline1\nline2\nline3\nlinne5\nline6", 1, 2, 2, 2},
      {"whole lines down", 1, 0, 3, 0, 5, 0, u"line0\nline3\nline4\nline1\nline2\nline5\nline6", 3, 0, 5, 0},
      {"whole lines to the end", 1, 0, 3, 0, 6, 5, u"line0\nline3\nline4\nline5\nline6line1\nline2\n", 4, 5, 6, 0},
      {"whole lines up to a line end", 4, 0, 6, 0, 0, 5, u"line0line4\nline5\n\nline1\nline2\nline3\nline6", 0, 5, 2, 0},
      {"whole lines to the end of the line before", 4, 0, 6, 0, 3, 5, u"line0\nline1\nline2\nline3line4\nline5\n\nline6", 3, 5, 5, 0},
      {"a word along its line", 2, 0, 2, 2, 2, 4, u"line0\nline1\nneli2\nline3\nline4\nline5\nline6", 2, 2, 2, 4},
      {"a word back along its line", 2, 3, 2, 5, 2, 1, u"line0\nline1\nle2in\nline3\nline4\nline5\nline6", 2, 1, 2, 3},
      {"lines into their last line", 1, 3, 2, 2, 2, 4, u"line0\nlinnee1\nli2\nline3\nline4\nline5\nline6", 1, 5, 2, 2},
      {"lines into their first line", 1, 3, 2, 2, 1, 1, u"line0\nle1\nliinne2\nline3\nline4\nline5\nline6", 1, 1, 2, 2},
  };
  for (const Case& c : cases) {
    TestEditor editor(kSeven);
    C_Cursor behind(&editor.buffer, c.line, c.column + 1);
    C_Cursor from(&editor.buffer, c.line, c.column);
    C_Cursor after;
    {
      // The group must end before the undo below, so that one undo takes back both the deletion
      // and the insertion.
      UndoGroup step(&editor.history);
      EXPECT_EQ(RegionOf(editor.buffer, c.l1, c.c1, c.l2, c.c2).Move(from, after), 1) << c.name;
    }
    EXPECT_EQ(editor.buffer.Text(), c.after) << c.name;
    EXPECT_EQ(from.LineNumber(), c.fromLine) << c.name;
    EXPECT_EQ(from.Column(), c.fromColumn) << c.name;
    EXPECT_EQ(after.LineNumber(), c.afterLine) << c.name;
    EXPECT_EQ(after.Column(), c.afterColumn) << c.name;
    // Checked where the place shares no line with the region and has a character behind it. The
    // cursor began one column to the right of the place and must end one column to the right of
    // the moved text.
    if (c.line != c.l1 && c.line != c.l2 && c.column < 5) {
      EXPECT_EQ(behind.LineNumber(), after.LineNumber()) << c.name;
      EXPECT_EQ(behind.Column(), after.Column() + 1) << c.name;
    }
    ExpectConsistent(editor.buffer);
    EXPECT_EQ(editor.history.UndoCount(), 1) << c.name;
    ASSERT_EQ(editor.history.Undo(1), 1);
    EXPECT_EQ(editor.buffer.Text(), kSeven) << c.name;
    ExpectConsistent(editor.buffer);
    ASSERT_EQ(editor.history.Redo(1), 1);
    EXPECT_EQ(editor.buffer.Text(), c.after) << c.name;
  }
}

// Moves across blocks of a long text, up and down, of whole lines and of parts, read against the
// text moved as a string.
TEST(Region, MoveAcrossBlocksMatchesTheTextMovedAsAString) {
  // Rows of four characters, so column 4 is a line's end.
  std::u16string text;
  for (int i = 0; i < 400; ++i)
    text += (i ? u"\n" : u"") + std::u16string(u"row") + static_cast<char16_t>(u'a' + i % 26);
  auto offset = [&text](int32_t line, int32_t column) {
    size_t at = 0;
    for (int32_t n = 0; n < line; ++n)
      at = text.find(u'\n', at) + 1;
    return at + static_cast<size_t>(column);
  };
  struct Stretch {
    int32_t l1, c1, l2, c2;
  };
  const Stretch regions[] = {{5, 2, 6, 1}, {99, 0, 101, 0}, {150, 3, 280, 2}, {250, 0, 250, 4}, {0, 0, 120, 0}};
  // Of a place just the first line and column are read.
  const Stretch places[] = {{0, 1, 0, 0}, {99, 4, 0, 0}, {100, 0, 0, 0}, {399, 4, 0, 0}, {380, 2, 0, 0}, {200, 3, 0, 0}};
  for (const Stretch& r : regions) {
    for (const Stretch& p : places) {
      size_t from = offset(r.l1, r.c1), to = offset(r.l2, r.c2), drop = offset(p.l1, p.c1);
      // A place inside the region or at one of its ends has no counterpart in the cut and paste on
      // the string below.
      if (drop >= from && drop <= to)
        continue;
      std::u16string moved = text.substr(from, to - from), expected = text;
      expected.erase(from, to - from);
      size_t at = drop < from ? drop : drop - moved.size();
      expected.insert(at, moved);
      TestEditor editor(text);
      C_Cursor place(&editor.buffer, p.l1, p.c1), after;
      {
        UndoGroup step(&editor.history);
        ASSERT_EQ(RegionOf(editor.buffer, r.l1, r.c1, r.l2, r.c2).Move(place, after), 1);
      }
      std::string name = std::to_string(r.l1) + "," + std::to_string(r.c1) + " to " + std::to_string(p.l1);
      ASSERT_EQ(editor.buffer.Text(), expected) << name;
      // The region's text has CR LF for each break, where the string has LF alone, so it is longer
      // by one character per break.
      EXPECT_EQ(Region(place, after).Text().size(), moved.size() + static_cast<size_t>(std::count(moved.begin(), moved.end(), u'\n')))
          << name;
      ExpectConsistent(editor.buffer);
      ASSERT_EQ(editor.history.Undo(1), 1);
      ASSERT_EQ(editor.buffer.Text(), text) << name;
      ExpectConsistent(editor.buffer);
      ASSERT_EQ(editor.history.Redo(1), 1);
      ASSERT_EQ(editor.buffer.Text(), expected) << name;
    }
  }
}

TEST(Region, InsertStringDropsOnlyTheCrBeforeLf) {
  TestEditor editor(u"");
  C_Cursor at(&editor.buffer, 0, 0);
  editor.buffer.InsertString(u"a\r\nb\rc\n", at, nullptr);
  // The lone CR stays inside its line as a character, and the closing LF opens an empty last line.
  EXPECT_EQ(Lines(editor.buffer), (std::vector<std::u16string>{u"a", u"b\rc", u""}));
}

TEST(Region, ShiftIndentsByUnits) {
  struct Case {
    std::u16string text;
    int32_t units;
    std::u16string after;
  };
  // Tabs are 8 wide and a unit is 4. A tab plus one unit is 12, a tab and four spaces; one more
  // unit makes 16, two tabs. An outdent stops at column 0, so two spaces vanish and "x" stays as
  // it is.
  const Case cases[] = {
      {u"\tx", 1, u"\t    x"},
      {u"\t    x", 1, u"\t\tx"},
      {u"  x", -1, u"x"},
      {u"x", -1, u"x"},
      {u"      x", -1, u"  x"},
  };
  for (const Case& c : cases) {
    TestEditor editor(c.text);
    // An empty region still shifts the line it stands on.
    Region region = RegionOf(editor.buffer, 0, 0, 0, 0);
    region.Shift(c.units);
    EXPECT_EQ(editor.buffer.Text(), c.after);
    // Outdenting a line without blanks need not make a record, so one is the upper limit.
    EXPECT_LE(editor.history.UndoCount(), 1);
  }
  TestEditor editor(u"a\nb\nc");
  Region region = RegionOf(editor.buffer, 0, 0, 1, 0);
  region.Shift(1);
  EXPECT_EQ(editor.buffer.Text(), u"    a\nb\nc");
  editor.expandTabs = true;
  Region two = RegionOf(editor.buffer, 0, 0, 2, 1);
  two.Shift(1);
  EXPECT_EQ(editor.buffer.Text(), u"        a\n    b\n    c");
  EXPECT_EQ(editor.history.UndoCount(), 2);
  editor.history.Undo(1);
  EXPECT_EQ(editor.buffer.Text(), u"    a\nb\nc");
}

TEST(Region, ShiftAnswersTheCaretsChangeOfColumn) {
  struct Case {
    std::u16string text;
    int32_t caret, units;
    bool expand;
    int32_t answer;
  };
  const Case cases[] = {
      {u"x", 0, 1, false, 4},         // after the blanks: new count - old count
      {u"\tx", 1, 1, false, 4},       // one tab becomes one tab and four spaces
      {u"  x", 1, -1, false, -1},     // within the blanks, pushed to column 0
      {u"x", 0, 1, true, 4},
  };
  for (const Case& c : cases) {
    TestEditor editor(c.text);
    editor.expandTabs = c.expand;
    Region region = RegionOf(editor.buffer, 0, c.caret, 0, c.caret);
    EXPECT_EQ(region.Shift(c.units), c.answer) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(Region, CopyTextNeverWritesPastTheCapacity) {
  TestEditor editor(u"abcde\nfghij\nkl");
  Region region = RegionOf(editor.buffer, 0, 1, 2, 1);
  // The size is in bytes: 10 characters of text, two breaks of two characters and the closing zero
  // make 15 units of 2 bytes, which is 30.
  EXPECT_EQ(region.TextSize(), (4 + 5 + 1 + 2 * 2 + 1) * 2);
  struct Case {
    int32_t capacity;
    std::u16string text;
  };
  // The capacity counts the closing zero, so 3 leaves room for "bc". A break may be cut in half:
  // at 6 the copy ends with the CR alone. The full text is 14 characters, so 16 holds all of it.
  const Case cases[] = {
      {1, u""}, {3, u"bc"}, {5, u"bcde"}, {6, u"bcde\r"}, {7, u"bcde\r\n"}, {8, u"bcde\r\nf"}, {16, u"bcde\r\nfghij\r\nk"}, {40, u"bcde\r\nfghij\r\nk"},
  };
  for (const Case& c : cases) {
    // The four extra characters behind the capacity show whether the copy wrote too far.
    std::u16string out(static_cast<size_t>(c.capacity) + 4, u'#');
    int32_t n = region.CopyText(out.data(), c.capacity);
    EXPECT_EQ(out.substr(0, static_cast<size_t>(n)), c.text) << c.capacity;
    EXPECT_EQ(out[static_cast<size_t>(n)], u'\0') << c.capacity;
    EXPECT_EQ(out.substr(static_cast<size_t>(c.capacity)), u"####") << c.capacity;
  }
  // Without any capacity there is no room even for the closing zero, so the target must not be
  // touched.
  char16_t untouched = u'#';
  EXPECT_EQ(region.CopyText(&untouched, 0), 0);
  EXPECT_EQ(region.CopyText(&untouched, -3), 0);
  EXPECT_EQ(untouched, u'#');
  TestEditor two(u"abcde\nxyz");
  EXPECT_EQ(RegionOf(two.buffer, 0, 1, 1, 2).TextSize(), 18);
}

}  // namespace
}  // namespace zv::test
