/*
 * Drives the undo history through a TestEditor: edits go in through its caret or a Region, then
 * the history's counts are read and the buffer's text is compared across undo and redo. Records
 * and groups are counted apart: typing that continues the last typing joins its record, and a
 * group can hold several records. Undo and Redo take a number of groups and return 1 for success
 * or 0 for refusal, not the number of steps taken. Each test builds its own editor, so no history
 * carries over.
 */
#include <gtest/gtest.h>

#include "TestEditor.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv::test {
namespace {

// Types one character at the caret the way the window does: insert with undo, then advance.
void Type(TestEditor& editor, std::u16string_view text) {
  for (char16_t c : text) {
    editor.caret.Insert(&c, 1, true);
    // Insert leaves the caret in front of the new character; without this step "abc" would come
    // out as "cba".
    editor.caret.Right(1, false);
  }
}

TEST(Undo, TypingMergesIntoOneRecord) {
  TestEditor editor(u"xy");
  editor.caret.SetColumn(1);
  Type(editor, u"abc");
  EXPECT_EQ(editor.history.UndoRecords(), 1);
  EXPECT_EQ(editor.history.UndoCount(), 1);
  EXPECT_EQ(editor.buffer.Text(), u"xabcy");
  ASSERT_EQ(editor.history.Undo(1), 1);
  EXPECT_EQ(editor.buffer.Text(), u"xy");
  EXPECT_EQ(editor.history.RedoCount(), 1);
  ASSERT_EQ(editor.history.Redo(1), 1);
  EXPECT_EQ(editor.buffer.Text(), u"xabcy");
  EXPECT_EQ(editor.history.UndoRecords(), 1);
  // Redo leaves the caret behind the text it restored: column 1 plus three characters is 4.
  EXPECT_EQ(editor.caret.Column(), 4);
}

TEST(Undo, GroupsAndRecordCounts) {
  struct Case {
    const char* name;
    std::function<void(TestEditor&)> steps;
    int32_t records, groups;
  };
  const Case cases[] = {
      {"break between typing", [](TestEditor& e) { Type(e, u"ab"); e.history.BreakMerge(); Type(e, u"cd"); }, 2, 2},
      {"delete between typing",
       [](TestEditor& e) { Type(e, u"a"); e.caret.DeleteChar(true); Type(e, u"b"); }, 3, 3},
      {"five edits in a group",
       [](TestEditor& e) {
         UndoGroup group(&e.history);
         // BreakMerge before each key keeps the five characters from joining into one record, so
         // the count is five records, while the open group still makes them a single undo step.
         for (int i = 0; i < 5; ++i) {
           e.history.BreakMerge();
           Type(e, u"a");
         }
       },
       5, 1},
      {"nested groups count once",
       [](TestEditor& e) {
         {
           UndoGroup outer(&e.history);
           Type(e, u"a");
           {
             // Closing the inner group does not end the outer one. The typing and the two deletes
             // up to the outer block's end are three records in one group; the delete after it
             // adds the fourth record and the second group.
             UndoGroup inner(&e.history);
             e.caret.DeleteChar(true);
           }
           e.caret.DeleteChar(true);
         }
         e.caret.DeleteChar(true);
       },
       4, 2},
      {"typing elsewhere starts a new record",
       [](TestEditor& e) {
         // No BreakMerge is needed here: the "b" goes in on another line, not where the "a" ended,
         // and that alone starts a record.
         Type(e, u"a");
         e.caret.ToLine(1);  // moved without telling the history
         Type(e, u"b");
       },
       2, 2},
      {"line break typed", [](TestEditor& e) { Type(e, u"a"); e.caret.SplitLine(false, true); Type(e, u"b"); }, 3, 3},
  };
  for (const Case& c : cases) {
    TestEditor editor(u"0123\n4567\n89");
    std::u16string before = editor.buffer.Text();
    c.steps(editor);
    EXPECT_EQ(editor.history.UndoRecords(), c.records) << c.name;
    EXPECT_EQ(editor.history.UndoCount(), c.groups) << c.name;
    EXPECT_GT(editor.modified, 0) << c.name;
    std::u16string after = editor.buffer.Text();
    // Undoing exactly the expected number of groups must reach the starting text, so an edit left
    // outside the groups would show here.
    ASSERT_EQ(editor.history.Undo(c.groups), 1) << c.name;
    EXPECT_EQ(editor.buffer.Text(), before) << c.name;
    EXPECT_EQ(editor.history.RedoCount(), c.groups) << c.name;
    ASSERT_EQ(editor.history.Redo(c.groups), 1) << c.name;
    EXPECT_EQ(editor.buffer.Text(), after) << c.name;
    ExpectConsistent(editor.buffer);
  }
}

TEST(Undo, NewRecordsEmptyTheRedoStackButRedoneOnesDoNot) {
  TestEditor editor(u"abc");
  Type(editor, u"x");
  editor.history.BreakMerge();
  Type(editor, u"y");
  editor.history.Undo(2);
  EXPECT_EQ(editor.history.RedoCount(), 2);
  // Redoing the "x" must leave the "y" waiting on the redo stack. The "z" typed afterwards is a
  // new edit, so the "y" is dropped and a further Redo returns 0.
  editor.history.Redo(1);
  EXPECT_EQ(editor.history.RedoCount(), 1);
  EXPECT_EQ(editor.buffer.Text(), u"xabc");
  Type(editor, u"z");
  EXPECT_EQ(editor.history.RedoCount(), 0);
  EXPECT_EQ(editor.history.Redo(1), 0);
}

TEST(Undo, TooManyGroupsChangeNothing) {
  TestEditor editor(u"abc");
  Type(editor, u"x");
  // Only one group exists, so a request for two is refused whole instead of undoing that one. A
  // negative count is refused as well, while zero succeeds and changes nothing.
  EXPECT_EQ(editor.history.Undo(2), 0);
  EXPECT_EQ(editor.history.Undo(-1), 0);
  EXPECT_EQ(editor.buffer.Text(), u"xabc");
  EXPECT_EQ(editor.history.UndoCount(), 1);
  EXPECT_EQ(editor.history.Undo(0), 1);
  EXPECT_EQ(editor.buffer.Text(), u"xabc");
}

TEST(Undo, DeletedSelectionComesBackWithTheCaretAtItsEnd) {
  TestEditor editor(u"first\nsecond\nthird");
  // Lines and columns count from 0: the selection runs from behind "fi" to behind "thi", so "fi"
  // and "rd" join into one line.
  Region selection(C_Cursor(&editor.buffer, 0, 2), C_Cursor(&editor.buffer, 2, 3));
  selection.Delete();
  EXPECT_EQ(editor.buffer.Text(), u"fird");
  editor.history.Undo(1);
  EXPECT_EQ(editor.buffer.Text(), u"first\nsecond\nthird");
  EXPECT_EQ(editor.caret.LineNumber(), 2);
  EXPECT_EQ(editor.caret.Column(), 3);
}

// Every typed character is a change that marks the text modified, also when it only extends the
// typing record: after a save clears the flag, the next keys must set it again.
TEST(Undo, TypingMergedIntoARecordStillMarksTheTextModified) {
  TestEditor editor(u"");
  // Emptied so that the entries checked below are those of the five keys alone.
  editor.changes.clear();
  editor.modified = 0;
  Type(editor, u"hello");
  // Without the merge into one record the checks below would not reach the case this test is for.
  ASSERT_EQ(editor.history.UndoRecords(), 1);
  ASSERT_EQ(editor.changes.size(), 5u);
  for (size_t i = 0; i < editor.changes.size(); ++i)
    EXPECT_TRUE(editor.changes[i].modified) << "character " << i;
  EXPECT_EQ(editor.modified, 5);
}

// Undo puts back exactly what was there and redo repeats exactly what was done, whatever the
// expand-tabs setting says by then.
TEST(Undo, ExpandTabsChangesNeitherUndoNorRedo) {
  const std::u16string spaced = u"a       b";
  struct Case {
    const char* name;
    std::u16string text;
    bool expandDone, expandAfter;  // the setting when the edit is made, and when it is undone
    std::function<void(TestEditor&)> edit;
    std::u16string done;
  };
  // The expected texts follow from tab stops every 8 columns and a shift of 4. Two tabs reach
  // column 16, so the outdent leaves 12 spaces; the indent reaches 8 + 4 = 12, kept as a tab and
  // four spaces because expanding is off.
  const Case cases[] = {
      {"Delete of a tab", u"a\tb", false, true, [](TestEditor& e) { e.caret.SetColumn(1); e.caret.DeleteChar(true); }, u"ab"},
      {"Backspace over a tab", u"a\tb", true, true,
       [](TestEditor& e) { e.caret.SetColumn(2); e.caret.Left(1, false); e.caret.DeleteChar(true); }, u"ab"},
      {"a tab typed", u"ab", false, true, [](TestEditor& e) { e.caret.SetColumn(1); Type(e, u"\t"); }, u"a\tb"},
      {"a tab typed as spaces", u"ab", true, false, [](TestEditor& e) { e.caret.SetColumn(1); Type(e, u"\t"); }, spaced},
      {"outdent of tabs", u"\t\tx", true, true,
       [](TestEditor& e) { Region(C_Cursor(&e.buffer, 0, 0), C_Cursor(&e.buffer, 0, 1)).Shift(-1); },
       u"            x"},
      {"indent", u"\tx", false, true,
       [](TestEditor& e) { Region(C_Cursor(&e.buffer, 0, 0), C_Cursor(&e.buffer, 0, 1)).Shift(1); }, u"\t    x"},
  };
  for (const Case& c : cases) {
    TestEditor editor(c.text);
    editor.expandTabs = c.expandDone;
    c.edit(editor);
    ASSERT_EQ(editor.buffer.Text(), c.done) << c.name;
    // Switched between the edit and its undo, so a history that ran its text through the current
    // setting again would give a different result.
    editor.expandTabs = c.expandAfter;
    ASSERT_EQ(editor.history.Undo(1), 1) << c.name;
    EXPECT_EQ(editor.buffer.Text(), c.text) << c.name;
    ASSERT_EQ(editor.history.Redo(1), 1) << c.name;
    EXPECT_EQ(editor.buffer.Text(), c.done) << c.name;
    // The second undo checks that redo left a record as exact as the first one.
    ASSERT_EQ(editor.history.Undo(1), 1) << c.name;
    EXPECT_EQ(editor.buffer.Text(), c.text) << c.name;
  }
}

TEST(Undo, ClearForgetsBothStacks) {
  TestEditor editor(u"abc");
  Type(editor, u"xy");
  editor.history.Undo(1);
  Type(editor, u"q");
  editor.history.Undo(1);
  editor.history.ClearAll();
  EXPECT_EQ(editor.history.UndoCount(), 0);
  EXPECT_EQ(editor.history.RedoCount(), 0);
  // Records are counted apart from groups, so they are checked to be gone as well.
  EXPECT_EQ(editor.history.UndoRecords() + editor.history.RedoRecords(), 0);
}

}  // namespace
}  // namespace zv::test
