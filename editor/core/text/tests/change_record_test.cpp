#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestEditor.h"
#include "text/ChangeScope.h"
#include "text/Region.h"

namespace zv::test {
namespace {

void TypeAt(TestEditor& editor, char16_t c) {
  editor.caret.Insert(&c, 1, true);
  editor.caret.Right(1, false);
}

// Each edit at the store's surface reaches the window as exactly one change, whatever steps it is
// made of, and the change says what the window needs: the changed lines (final text, which ones a
// line break made), the characters and lines gained or lost, and whether the modified flag turns on.
TEST(ChangeRecord, OneChangePerEdit) {
  struct Case {
    const char* name;
    int32_t line, column;
    std::function<void(TestEditor&)> prepare;  // done before the changes are counted
    std::function<void(TestEditor&)> edit;
    std::vector<std::u16string> lines;
    std::vector<bool> added;
    int32_t inserted, deleted, lineDelta;
    bool modified, recolour;
    std::u16string after;
  };
  auto nothing = [](TestEditor&) {};
  auto type = [](TestEditor& e) { TypeAt(e, u'x'); };
  auto lineBreak = [](TestEditor& e) { e.caret.SplitLine(false, true); };
  auto undo = [](TestEditor& e) { ASSERT_EQ(e.history.Undo(1), 1); };
  const Case cases[] = {
      {"typed character", 0, 1, nothing, type, {u"axbc"}, {false}, 1, 0, 0, true, false, u"axbc\ndef"},
      {"typing on (no new record, still a modification)", 0, 1, type, type, {u"axxbc"}, {false}, 1, 0, 0, true, false,
       u"axxbc\ndef"},
      {"line break", 0, 1, nothing, lineBreak, {u"a", u"bc"}, {false, true}, 0, 0, 1, true, false, u"a\nbc\ndef"},
      {"line break at the end", 1, 3, nothing, lineBreak, {u"def", u""}, {false, true}, 0, 0, 1, true, false,
       u"abc\ndef\n"},
      {"deletion", 1, 0, nothing, [](TestEditor& e) { e.caret.Delete(2, true, true); }, {u"f"}, {false}, 0, 2, 0,
       true, false, u"abc\nf"},
      {"join", 0, 3, nothing, [](TestEditor& e) { e.caret.JoinNext(); }, {u"abcdef"}, {false}, 0, 0, -1, false,
       false, u"abcdef"},
      {"undo of a typed character", 0, 1, type, undo, {u"abc"}, {false}, 0, 1, 0, true, false, u"abc\ndef"},
      {"undo of a deletion", 1, 0, [](TestEditor& e) { e.caret.Delete(2, true, true); }, undo, {u"def"}, {false}, 2,
       0, 0, true, false, u"abc\ndef"},
      {"undo of a line break", 0, 1, lineBreak, undo, {u"abc"}, {false}, 0, 0, -1, true, true, u"abc\ndef"},
  };
  for (const Case& c : cases) {
    TestEditor editor(u"abc\ndef");
    editor.caret.ToLine(c.line);
    editor.caret.SetColumn(c.column);
    c.prepare(editor);
    editor.changes.clear();
    c.edit(editor);
    EXPECT_EQ(editor.buffer.Text(), c.after) << c.name;
    ASSERT_EQ(editor.changes.size(), 1u) << c.name;
    const TestEditor::Change& change = editor.changes.front();
    EXPECT_EQ(change.lines, c.lines) << c.name;
    EXPECT_EQ(change.added, c.added) << c.name;
    EXPECT_EQ(change.inserted, c.inserted) << c.name;
    EXPECT_EQ(change.deleted, c.deleted) << c.name;
    EXPECT_EQ(change.lineDelta, c.lineDelta) << c.name;
    EXPECT_EQ(change.modified, c.modified) << c.name;
    EXPECT_EQ(change.recolour, c.recolour) << c.name;
    ExpectConsistent(editor.buffer);
  }
}

// Lines move within and between blocks while one edit goes on (line breaks, joins, merges); the
// lines it changed earlier are still the ones reported, and a line that left the text is not.
TEST(ChangeRecord, ChangedLinesFollowLaterMovesInTheSameEdit) {
  auto at = [](TestEditor& e, int32_t line, int32_t column) { return C_Cursor(&e.buffer, line, column); };
  struct Case {
    const char* name;
    std::function<void(TestEditor&)> later;  // after 'x' is typed into line 60
    std::vector<std::u16string> lines;
    std::vector<bool> added;
  };
  const Case cases[] = {
      {"line break before it in its block", [&](TestEditor& e) { at(e, 55, 1).SplitLine(false, false); },
       {u"lx60", u"l", u"55"}, {false, false, true}},
      {"line break right before it", [&](TestEditor& e) { at(e, 59, 3).SplitLine(false, false); },
       {u"lx60", u"l59", u""}, {false, false, true}},
      {"join before it in its block", [&](TestEditor& e) { at(e, 55, 3).JoinNext(); }, {u"lx60", u"l55l56"},
       {false, false}},
      {"join across blocks, merged and split again", [&](TestEditor& e) { at(e, 49, 3).JoinNext(); },
       {u"lx60", u"l49l50"}, {false, false}},
      {"joined into the line before", [&](TestEditor& e) { at(e, 59, 3).JoinNext(); }, {u"l59lx60"}, {false}},
      {"its block taken out whole",
       [&](TestEditor& e) { ASSERT_EQ(Region(at(e, 50, 0), at(e, 110, 0)).Delete(), 1); }, {}, {}},
  };
  std::u16string text;
  for (int i = 0; i < 120; ++i)
    text += u"l" + std::u16string(1, static_cast<char16_t>(u'0' + i / 100 % 10)).substr(i < 100) +
            std::u16string(1, static_cast<char16_t>(u'0' + i / 10 % 10)).substr(i < 10) +
            std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\n";
  for (const Case& c : cases) {
    TestEditor editor(text);
    ASSERT_EQ(editor.buffer.LineAt(60)->View(), u"l60");
    editor.changes.clear();
    {
      ChangeScope edit(&editor.buffer);
      C_Cursor typing = at(editor, 60, 1);
      ASSERT_EQ(typing.Insert(u"x", false), 1);
      c.later(editor);
    }
    ASSERT_EQ(editor.changes.size(), 1u) << c.name;
    EXPECT_EQ(editor.changes[0].lines, c.lines) << c.name;
    EXPECT_EQ(editor.changes[0].added, c.added) << c.name;
    ExpectConsistent(editor.buffer);
  }
}

// An edit that comes back to lines it changed before, in other blocks and out of order, reports
// each line once, in the order the lines first changed; a changed line joined into the line
// before it is not reported, and a line break's new line keeps its flag when typed into again.
TEST(ChangeRecord, LinesChangedAgainAreReportedOnceInFirstOrder) {
  std::u16string text;
  for (int i = 0; i < 120; ++i) {
    std::string number = std::to_string(i);
    text += u"l" + std::u16string(number.begin(), number.end()) + u"\n";
  }
  TestEditor editor(text);
  ASSERT_EQ(editor.buffer.LineAt(60)->View(), u"l60");
  ASSERT_EQ(editor.buffer.LineAt(5)->View(), u"l5");
  editor.changes.clear();
  {
    ChangeScope edit(&editor.buffer);
    for (int32_t line : {60, 10, 60, 115, 10, 115, 60})
      ASSERT_EQ(C_Cursor(&editor.buffer, line, 1).Insert(u"x", false), 1);
    ASSERT_EQ(C_Cursor(&editor.buffer, 114, 1).JoinNext(), 1);   // 115 leaves the text
    ASSERT_EQ(C_Cursor(&editor.buffer, 30, 1).SplitLine(false, false), 1);  // 31 is new
    ASSERT_EQ(C_Cursor(&editor.buffer, 31, 0).Insert(u"y", false), 1);
    ASSERT_EQ(C_Cursor(&editor.buffer, 10, 1).Insert(u"z", false), 1);
  }
  ASSERT_EQ(editor.changes.size(), 1u);
  EXPECT_EQ(editor.changes[0].lines,
            (std::vector<std::u16string>{u"lxxx60", u"lzxx10", u"l114lxx115", u"l", u"y30"}));
  EXPECT_EQ(editor.changes[0].added, (std::vector<bool>{false, false, false, false, true}));
  ExpectConsistent(editor.buffer);
}

// A line that loses characters before it was ever scanned goes with the change as it was, for the
// scanner's rescan test.
TEST(ChangeRecord, UnscannedLineKeepsItsOldText) {
  struct Watcher : TestEditor {
    std::vector<std::u16string> before;
    void TextChanged(TextChange& change) override {
      for (const auto& line : change.unscannedBefore)
        before.emplace_back(line->View());
      TestEditor::TextChanged(change);
    }
  };
  Watcher editor;
  editor.SetText(u"a/*b");
  editor.caret.SetColumn(1);
  editor.caret.Delete(1, true, true);
  EXPECT_EQ(editor.before, std::vector<std::u16string>{u"a/*b"});
}

// A window without a rescan test wants no old text: a keystroke in a long unscanned line copies
// nothing.
TEST(ChangeRecord, UnscannedLineTextOnlyForAWindowThatWantsIt) {
  struct Watcher : TestEditor {
    size_t copies = 0;
    bool WantsUnscannedText() const override { return false; }
    void TextChanged(TextChange& change) override {
      copies += change.unscannedBefore.size();
      TestEditor::TextChanged(change);
    }
  };
  Watcher editor;
  editor.SetText(u"a/*b");
  editor.caret.SetColumn(1);
  editor.caret.Delete(1, true, true);
  EXPECT_EQ(editor.copies, 0u);
  EXPECT_EQ(editor.buffer.Text(), u"a*b");
}

// Lines that leave the text inside an edit are not reported: a region delete over many blocks
// reports the one line left where it was.
TEST(ChangeRecord, RegionDeleteOverManyLinesReportsTheJoinedLine) {
  std::u16string text;
  for (int i = 0; i < 5000; ++i)
    text += u"line\n";
  TestEditor editor(text);
  editor.changes.clear();
  C_Cursor from(&editor.buffer, 10, 2);
  C_Cursor to(&editor.buffer, 4000, 1);
  Region region(from, to);
  ASSERT_EQ(region.Delete(), 1);
  ASSERT_EQ(editor.changes.size(), 1u);
  EXPECT_EQ(editor.changes[0].lines, std::vector<std::u16string>{u"liine"});
  EXPECT_EQ(editor.changes[0].lineDelta, -3990);
  EXPECT_TRUE(editor.changes[0].recolour);
  EXPECT_EQ(editor.buffer.LastLineNumber(), 5000 - 3990);
  ExpectConsistent(editor.buffer);
}

}  // namespace
}  // namespace zv::test
