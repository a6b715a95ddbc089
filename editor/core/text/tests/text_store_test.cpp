/*
 * Tests the line store: lines kept in blocks of up to 100, the cursors and parked locations
 * attached to them, and the counts, widths and offsets derived from them. Small cases build blocks
 * of chosen sizes, make one edit, and compare block sizes, text and positions. Longer ones make
 * seeded random or widely spread edits beside a plain model, so that a failure repeats on the next
 * run. Derived values are read between edits as well as at the end, because they are kept up to
 * date step by step and can go wrong without the text being wrong.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TestEditor.h"
#include "text/Region.h"

namespace zv::test {
namespace {

// A buffer whose blocks hold the given numbers of lines, each line its own number.
std::unique_ptr<Buffer> BufferOfBlocks(const std::vector<int32_t>& sizes, EditOwner* owner = nullptr) {
  // Starting without blocks keeps the usual empty first line out, so the block sizes are exactly
  // those asked for. Numbering runs on across blocks: {3, 2} gives "0", "1", "2" and then "3",
  // "4", which lets a test tell by a line's text where it came from.
  auto buffer = std::make_unique<Buffer>(owner, Buffer::NoBlocks{});
  int32_t number = 0;
  for (int32_t size : sizes) {
    auto block = std::make_unique<Fcb>(buffer.get());
    for (int32_t i = 0; i < size; ++i, ++number) {
      std::u16string text;
      for (char c : std::to_string(number))
        text += static_cast<char16_t>(c);
      block->lines.push_back(C_Line(text));
    }
    buffer->AppendBlock(std::move(block));
  }
  return buffer;
}

TEST(TextStore, NewAndClearedBuffersHoldOneEmptyLine) {
  Buffer buffer;
  // The second round starts from a cleared buffer and expects the same state as a new one.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(buffer.LastLineNumber(), 0);
    EXPECT_TRUE(buffer.IsEmptyText());
    ASSERT_NE(buffer.LineAt(0), nullptr);
    EXPECT_EQ(buffer.LineAt(0)->Length(), 0);
    EXPECT_EQ(buffer.LineAt(1), nullptr);
    EXPECT_EQ(buffer.LineAt(-1), nullptr);
    // The cursor is attached before the text is cleared; without being detached it would keep
    // pointing into a destroyed block.
    C_Cursor cursor(&buffer, 0, 0);
    buffer.InsertString(u"x\ny", cursor, nullptr);
    EXPECT_FALSE(buffer.IsEmptyText());
    buffer.Clear();
    EXPECT_EQ(cursor.Buf(), nullptr);  // the block it sat in is gone
  }
}

TEST(TextStore, LoadingFillsBlocksByHalves) {
  std::string text;
  for (int i = 0; i < 250; ++i)
    text += std::to_string(i) + (i < 249 ? "\n" : "");
  Buffer buffer;
  ASSERT_EQ(buffer.LoadBytes(text), 1);
  EXPECT_EQ(BlockSizes(buffer), (std::vector<int32_t>{50, 50, 50, 100}));
  std::vector<int32_t> firsts;
  for (int32_t i = 0; i < buffer.BlockCount(); ++i)
    firsts.push_back(buffer.Block(i)->FirstLine());
  EXPECT_EQ(firsts, (std::vector<int32_t>{0, 50, 100, 150}));
  EXPECT_EQ(buffer.LineAt(149)->View(), u"149");
  EXPECT_EQ(buffer.LineAt(249)->View(), u"249");
  EXPECT_EQ(buffer.LineAt(250), nullptr);
  ExpectConsistent(buffer);
}

TEST(TextStore, BulkAppendOpensBlocksPastTwoThirds) {
  Buffer buffer(nullptr, Buffer::NoBlocks{});
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(buffer.AppendLineBulk(C_Line(u"x")), 1);
  // Two thirds of 100 is 66.7, so a block takes its 67th line and the next line opens a new block.
  // That leaves 33 places free in it for later edits.
  EXPECT_EQ(BlockSizes(buffer), (std::vector<int32_t>{67, 67, 66}));
  EXPECT_EQ(buffer.LineCount(), 200);
  ExpectConsistent(buffer);
}

TEST(TextStore, LineCapacityGrowsAndShrinksInStepsOf16) {
  C_Line line(u"123456789012345");
  EXPECT_EQ(line.Capacity(), 16);
  // 15 characters and 2 more make 17, one past the capacity of 16, so the array grows by one step
  // to 32.
  line.Insert(u"ab", 2, 15);
  EXPECT_EQ(line.Length(), 17);
  EXPECT_EQ(line.Capacity(), 32);
  EXPECT_EQ(line.Truncate(3, true), 1);
  EXPECT_EQ(line.Capacity(), 16);
  EXPECT_EQ(line.View(), u"123");
  // The line has three characters by now, so cutting at 4 removes nothing and answers 0.
  EXPECT_EQ(line.Truncate(4, false), 0);
}

// A loaded line keeps its array in the load's store until it needs more room or gets what only a
// heap array carries (colouring, scanner state, host attribute); the move keeps its text, its
// capacity of a multiple of 16 and what it already carried, and an edit moves it on.
TEST(TextStore, LoadedLinesMoveToTheHeapKeepingWhatTheyHold) {
  const std::u16string sixty(60, u'a');
  // The values 7 and 9 are arbitrary but not 0, because 0 is what a line without them answers.
  auto carry = [](C_Line& l) {
    l.SetScanState(7);
    l.SetAttribute(9);
    l.SetElements(MakeElementList());
    l.Elements()->push_back({1, 0, 60});
  };
  struct Case {
    const char* name;
    // Says whether the line gets the extra data before the step, and so whether it must still be
    // there after it.
    bool carries;
    std::function<void(C_Line&)> step;
    int32_t capacity;
    std::u16string text;
  };
  // Sixty characters need 64 places. Three more fit, ten more make 70 and need 80. Four more fill
  // the 64 exactly, so the terminator no longer fits and asking for it moves the line to 80 as
  // well. Setting a scanner state of 0 changes nothing that has to be stored.
  const Case cases[] = {
      {"loaded", false, [](C_Line&) {}, 64, sixty},
      {"a scanner state of 0", false, [](C_Line& l) { l.SetScanState(0); }, 64, sixty},
      {"carrying", true, [](C_Line&) {}, 64, sixty},
      {"typing within the capacity", true, [](C_Line& l) { l.Insert(u"bcd", 3, 60); }, 64, sixty + u"bcd"},
      {"growing past it", true, [](C_Line& l) { l.Insert(u"0123456789", 10, 0); }, 80, u"0123456789" + sixty},
      {"growing, carrying nothing", false, [](C_Line& l) { l.Insert(u"0123456789", 10, 0); }, 80,
       u"0123456789" + sixty},
      {"terminated when full", false, [](C_Line& l) { l.Insert(u"1234", 4, 60); l.Terminate(); }, 80,
       sixty + u"1234"},
      {"shrunk", true, [](C_Line& l) { l.Truncate(5, true); }, 16, u"aaaaa"},
  };
  for (const Case& c : cases) {
    // Both lines come from the same load, so the first one, checked at the end of the loop, shows
    // whether an edit of the second wrote into its neighbour.
    TestEditor editor(sixty + u"\n" + sixty);
    C_Line& line = *editor.buffer.LineAt(1);
    if (c.carries)
      carry(line);
    c.step(line);
    EXPECT_EQ(line.View(), c.text) << c.name;
    EXPECT_EQ(line.Capacity(), c.capacity) << c.name;
    // The terminator's place is at the index of the length, which lies outside the array when a
    // line is full.
    if (line.Length() < line.Capacity()) {
      EXPECT_EQ(line.Text()[line.Length()], u'\0') << c.name;
    }
    EXPECT_EQ(line.ScanState(), c.carries ? 7 : 0) << c.name;
    EXPECT_EQ(line.Attribute(), c.carries ? 9 : 0) << c.name;
    ASSERT_EQ(line.Elements() != nullptr, c.carries) << c.name;
    if (c.carries) {
      EXPECT_EQ(line.Elements()->size(), 1u) << c.name;
    }
    EXPECT_EQ(editor.buffer.LineAt(0)->View(), sixty) << c.name;
  }
}

TEST(TextStore, LineEditsRefuseWhatLiesOutsideTheLine) {
  struct Case {
    const char* name;
    int32_t result;
    std::u16string text;
    std::function<int32_t(C_Line&)> edit;
  };
  // A deletion that reaches outside is refused whole, not cut short: 4 plus 3 is past 6, so
  // nothing goes. An insertion past the end is moved to the end instead. Copying from the end
  // gives 0 characters, and copying three into an array of three fills it, leaving no place for a
  // terminator.
  const Case cases[] = {
      {"delete past end", 0, u"abcdef", [](C_Line& l) { return l.Delete(4, 3); }},
      {"delete negative count", 0, u"abcdef", [](C_Line& l) { return l.Delete(1, -2); }},
      {"delete negative at", 0, u"abcdef", [](C_Line& l) { return l.Delete(-1, 1); }},
      {"delete inside", 1, u"abef", [](C_Line& l) { return l.Delete(2, 2); }},
      {"insert negative count", 0, u"abcdef", [](C_Line& l) { return l.Insert(u"x", -1, 0); }},
      {"insert past end clamps", 1, u"abcdefx", [](C_Line& l) { return l.Insert(u"x", 1, 99); }},
      {"replace", 2, u"aXYdef", [](C_Line& l) { return l.Replace(u"XY", 2, 1, 2); }},
      {"copy out past end", 0, u"abcdef", [](C_Line& l) { char16_t b[4]; return l.CopyOut(b, 4, 6); }},
      {"copy out negative max", 0, u"abcdef", [](C_Line& l) { char16_t b[4]; return l.CopyOut(b, -4, 0); }},
      {"copy out", 3, u"abcdef", [](C_Line& l) { char16_t b[3]; return l.CopyOut(b, 3, 2); }},
  };
  for (const Case& c : cases) {
    // A new line for each row, since the edits that succeed change it.
    C_Line line(u"abcdef");
    EXPECT_EQ(c.edit(line), c.result) << c.name;
    EXPECT_EQ(line.View(), c.text) << c.name;
  }
  C_Line line(u"abc");
  // From column 1 of "abc" two characters are left; a larger count is cut to 2, and a negative one
  // means all the rest.
  EXPECT_EQ(line.ClampCount(1, 99), 2);
  EXPECT_EQ(line.ClampCount(1, -1), 2);
  EXPECT_EQ(line.ClampCount(1, 1), 1);
  line.Terminate();
  EXPECT_EQ(line.Text()[3], u'\0');
}

TEST(TextStore, DisplayWidthCountsTabStops) {
  struct Case {
    std::u16string text;
    int32_t tab, n, width, indexOfColumn9;
  };
  // Tabs go to the next multiple of the tab width: "a\tb" at 8 runs 1, 8, 9. A negative count, or
  // one past the end, measures the whole line. The index for a column is the number of characters
  // needed to reach it: in "\tab" the tab ends at 8 and "a" at 9, so column 9 gives 2. A column
  // the line does not reach gives its length.
  const Case cases[] = {
      {u"a\tb", 8, -1, 9, 3},
      {u"\tab", 8, -1, 10, 2},
      {u"\tab", 8, 1, 8, 2},
      {u"ab\tc", 4, -2, 5, 4},
      {u"abc", 8, 99, 3, 3},
  };
  for (const Case& c : cases) {
    TestEditor editor;
    editor.tabWidth = c.tab;
    C_Line line(c.text);
    EXPECT_EQ(line.DisplayWidth(&editor, c.n), c.width) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(line.IndexFromColumn(&editor, 9), c.indexOfColumn9) << std::string(c.text.begin(), c.text.end());
  }
  // Without an owner to ask, tab stops are 8 apart, and a negative column gives the end of the
  // line.
  EXPECT_EQ(C_Line(u"a\tb").DisplayWidth(nullptr, -1), 9);
  EXPECT_EQ(C_Line(u"abc").IndexFromColumn(nullptr, -1), 3);
}

// The width of a line as the tab stops give it, read character by character.
int32_t WidthByStops(std::u16string_view text, int32_t tab) {
  // A tab moves on by at least one column even from a stop: with stops 4 apart, width 4 goes to 8,
  // and so does 5.
  int32_t width = 0;
  for (char16_t c : text)
    width = c == u'\t' ? (width / tab + 1) * tab : width + 1;
  return width;
}

// What a line keeps through its edits (its tab count, and the marks of the columns unchanged
// since its last scan at the front and at the end) agrees after every edit with the text read
// whole: random inserts, deletes, replacements and truncations, on the heap and growing.
TEST(TextStore, KeptCountsAndMarksFollowRandomEdits) {
  const std::u16string alphabet = u"ab\t c\t";
  std::mt19937 random(7);
  TestEditor editor;
  editor.tabWidth = 4;
  C_Line line(u"a\tb c\td");
  // Marking the whole line as unchanged stands for a finished scan. The text is then copied, since
  // a view would follow the edits that the marks are to be compared against.
  line.SetUnchangedBefore(line.Length());
  std::u16string scanned(line.View());
  for (int step = 0; step < 5000; ++step) {
    int32_t length = line.Length();
    int32_t at = std::uniform_int_distribution<int32_t>(0, length)(random);
    std::u16string piece(random() % 40, u' ');
    for (char16_t& c : piece)
      c = alphabet[random() % alphabet.size()];
    // The deletion count is cut to what is left of the line, while a replacement may ask for
    // characters beyond the end. Two of the five values insert, so the line tends to grow.
    switch (random() % 5) {
      case 0: line.Delete(at, std::min<int32_t>(length - at, static_cast<int32_t>(random() % 5))); break;
      case 1: line.Replace(piece.data(), static_cast<int32_t>(piece.size()), at, static_cast<int32_t>(random() % 5)); break;
      case 2: line.Truncate(at, random() % 2 == 0); break;
      default: line.Insert(piece.data(), static_cast<int32_t>(piece.size()), at); break;
    }
    std::u16string_view text = line.View();
    ASSERT_EQ(line.TabCount(), std::count(text.begin(), text.end(), u'\t')) << step;
    ASSERT_EQ(line.DisplayWidth(&editor, -1), WidthByStops(text, 4)) << step;
    // The marks may be smaller than the true unchanged parts but not larger. If "abcd" was scanned
    // and the line is now "abXd", the front mark may be at most 2 and the end mark at most 1; a
    // larger one would let a scan skip changed text.
    auto before = static_cast<size_t>(line.UnchangedBefore());
    auto tail = static_cast<size_t>(line.UnchangedTail());
    ASSERT_LE(before, std::min(text.size(), scanned.size())) << step;
    ASSERT_LE(tail, std::min(text.size(), scanned.size())) << step;
    ASSERT_EQ(text.substr(0, before), std::u16string_view(scanned).substr(0, before)) << step;
    ASSERT_EQ(text.substr(text.size() - tail), std::u16string_view(scanned).substr(scanned.size() - tail)) << step;
    // A new scan comes after about one edit in four, so the marks often have to hold across
    // several edits.
    if (random() % 4 == 0) {
      line.SetUnchangedBefore(line.Length());
      scanned = line.View();
    }
    // Keeps the line from growing without limit. It comes after the snapshot, so the marks must
    // take in this cut too, and the next step checks that.
    if (line.Length() > 2000)
      line.Truncate(100, true);
  }
}

// The widest measure follows typing of tabs and characters into any line, measured or passed over
// because it cannot be the widest.
TEST(TextStore, WidestLineFollowsRandomTyping) {
  TestEditor editor(u"abcdefghij\nx\n\ty\n");
  editor.tabWidth = 8;
  std::mt19937 random(9);
  // The first measure, 12, is the ten characters of the first line plus the 2 that the buffer adds
  // to a line's width.
  int32_t widest = editor.buffer.Widest();
  for (int step = 0; step < 2000; ++step) {
    auto number = static_cast<int32_t>(random() % 4);
    C_Cursor at(&editor.buffer, number, static_cast<int32_t>(random() % 30));
    if (random() % 3 == 0)
      at.Delete(1, false, true);
    else
      at.Insert(random() % 2 ? u"\t" : u"w", false);
    // Taking the larger value matches a measure that does not shrink: a deletion may narrow the
    // widest line, but the buffer goes on answering the old width.
    widest = std::max(widest, WidthByStops(editor.buffer.LineAt(number)->View(), 8) + 2);
    ASSERT_EQ(editor.buffer.Widest(), widest) << step;
  }
}

// A host may set any tab width: a width past the largest column stops there instead of wrapping.
TEST(TextStore, HugeTabWidthsDoNotWrap) {
  TestEditor editor;
  editor.tabWidth = 1 << 29;
  const C_Line line(u"\t\t\t\t\tx");
  // Three tabs end at 1610612736, which still fits in 32 bits. A fourth would end at 2147483648,
  // one past the largest value, so the width stays at 2147483647 from there. The column just after
  // the third stop therefore still finds the fourth tab, index 4.
  EXPECT_EQ(line.DisplayWidth(&editor, 3), 3 << 29);
  EXPECT_EQ(line.DisplayWidth(&editor, -1), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(line.IndexFromColumn(&editor, (3 << 29) + 1), 4);
}

TEST(TextStore, SplittingTheLastLineOfABlockAddsABlock) {
  auto buffer = BufferOfBlocks({3, 2});
  // Column -1 stands for the end of the line.
  C_Cursor at(buffer.get(), 2, -1);
  Location parked(at);
  ASSERT_EQ(at.SplitLine(false, false), 1);
  EXPECT_EQ(BlockSizes(*buffer), (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(buffer->LineAt(3)->Length(), 0);
  EXPECT_EQ(at.LineNumber(), 3);
  // The cursor that splits goes to the new line, while a location parked at the same spot stays on
  // the old one.
  EXPECT_EQ(parked.LineNumber(), 2);
  EXPECT_EQ(buffer->LineAt(4)->View(), u"3");
  ExpectConsistent(*buffer);
}

TEST(TextStore, SplittingMidLineMovesWhatLiesBeyond) {
  auto buffer = BufferOfBlocks({4});
  buffer->LineAt(1)->Insert(u"abcdef", 6, 0);  // "abcdef1"
  // Positions around the split point show the rule: one strictly beyond it moves to the new line
  // and loses the columns before the split, so 5 becomes 2, and one exactly on it stays. A cursor
  // on a lower line just counts one line more, from 3 to 4.
  C_Cursor at(buffer.get(), 1, 3);
  C_Cursor beyond(buffer.get(), 1, 5);
  C_Cursor same(buffer.get(), 1, 3);
  C_Cursor below(buffer.get(), 3, 1);
  Location parked(beyond);
  ASSERT_EQ(at.SplitLine(true, false), 1);
  EXPECT_EQ(Lines(*buffer), (std::vector<std::u16string>{u"0", u"abc", u"def1", u"2", u"3"}));
  EXPECT_EQ(BlockSizes(*buffer), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(buffer->LineAt(1)->Capacity(), 16);
  EXPECT_EQ(at.LineNumber(), 1);
  EXPECT_EQ(at.Column(), 3);
  EXPECT_EQ(same.LineNumber(), 1);
  EXPECT_EQ(beyond.LineNumber(), 2);
  EXPECT_EQ(beyond.Column(), 2);
  EXPECT_EQ(parked.LineNumber(), 2);
  EXPECT_EQ(parked.Column(), 2);
  EXPECT_EQ(below.LineNumber(), 4);
  ExpectConsistent(*buffer);
}

TEST(TextStore, JoiningAcrossBlocksMergesAndSplitsInHalf) {
  struct Case {
    std::initializer_list<int32_t> sizes;
    int32_t joinLine;
    std::vector<int32_t> after;
  };
  // The joined line stays in the first block and the second loses one. If what is left fits into
  // 100 lines, the blocks merge: 30 and 39 give 69. Otherwise the lines are shared in halves, the
  // first taking the odd one: 80 and 39 make 119, so 60 and 59.
  const Case cases[] = {
      {{80, 40}, 79, {60, 59}},
      {{30, 40}, 29, {69}},
      {{60, 60}, 59, {60, 59}},
      {{100, 100}, 99, {100, 99}},
  };
  for (const Case& c : cases) {
    auto buffer = BufferOfBlocks(c.sizes);
    int32_t total = buffer->LineCount();
    C_Cursor at(buffer.get(), c.joinLine, -1);
    C_Cursor onNext(buffer.get(), c.joinLine + 1, 1);
    C_Cursor last(buffer.get(), total - 1, 0);
    Location parked(onNext);
    // Copied before the join, because the second line no longer exists after it.
    std::u16string expected = std::u16string(buffer->LineAt(c.joinLine)->View()) + std::u16string(buffer->LineAt(c.joinLine + 1)->View());
    int32_t oldLength = buffer->LineAt(c.joinLine)->Length();
    ASSERT_EQ(at.JoinNext(), 1);
    EXPECT_EQ(BlockSizes(*buffer), c.after) << c.joinLine;
    EXPECT_EQ(buffer->LineAt(c.joinLine)->View(), expected);
    EXPECT_EQ(onNext.LineNumber(), c.joinLine);
    // A position on the line that was pulled up keeps its place in the text: column 1 of "80"
    // becomes column 3 of "7980".
    EXPECT_EQ(onNext.Column(), oldLength + 1);
    EXPECT_EQ(parked.LineNumber(), c.joinLine);
    EXPECT_EQ(parked.Column(), oldLength + 1);
    EXPECT_EQ(last.LineNumber(), total - 2);
    ExpectConsistent(*buffer);
  }
  Buffer single;
  C_Cursor at(&single, 0, 0);
  // The last line has nothing below it to join, and that is answered with 0.
  EXPECT_EQ(at.JoinNext(), 0);
}

TEST(TextStore, RemovingABlockParksItsPositionsOnTheLineBefore) {
  auto buffer = BufferOfBlocks({2, 2, 2});
  C_Cursor inside(buffer.get(), 3, 0);
  Location parked(inside);
  // The caller owns the removed block, so its lines outlive their place in the buffer.
  std::unique_ptr<Fcb> removed = buffer->RemoveBlock(1);
  EXPECT_EQ(removed->Count(), 2);
  EXPECT_EQ(inside.LineNumber(), 1);
  // The position goes to the end of the line before the block, and line "1" is one character long.
  EXPECT_EQ(inside.Column(), 1);
  EXPECT_EQ(parked.LineNumber(), 1);
  EXPECT_EQ(BlockSizes(*buffer), (std::vector<int32_t>{2, 2}));
  C_Cursor first(buffer.get(), 0, 0);
  buffer->RemoveBlock(0);
  EXPECT_EQ(first.LineNumber(), 0);
  EXPECT_EQ(first.Line()->View(), u"4");
  ExpectConsistent(*buffer);
}

TEST(TextStore, DestroyedBlocksDetachCursorsAndReleaseAttributes) {
  TestEditor editor(u"a\nb");
  editor.buffer.LineAt(1)->SetAttribute(7);
  C_Cursor cursor(&editor.buffer, 1, 0);
  Location parked(cursor);
  editor.buffer.Clear();
  EXPECT_EQ(cursor.Buf(), nullptr);
  EXPECT_EQ(parked.Buf(), nullptr);
  // One release is expected, for the line with an attribute; the line holding 0 has nothing to
  // release.
  EXPECT_EQ(editor.released, (std::vector<int32_t>{7}));
}

TEST(TextStore, WidestLineOnlyGrowsUntilRecomputed) {
  Buffer buffer;
  C_Cursor at(&buffer, 0, 0);
  at.Insert(u"abcdef", false);
  // Six characters and the 2 added for a line. After the deletion, only measuring all lines again
  // brings the value down to 2, that of an empty line.
  EXPECT_EQ(buffer.Widest(), 8);
  at.Delete(-1, false, true);
  EXPECT_EQ(buffer.Widest(), 8);
  buffer.RecomputeWidth();
  EXPECT_EQ(buffer.Widest(), 2);
}

TEST(TextStore, AttributesFollowSplitsAndJoins) {
  struct Case {
    int32_t column;
    int32_t answer;
    const char* call;
    int32_t oldAfter, newAfter;
  };
  // The stand-in host writes nothing into the record, so a non-zero answer leaves 5 on the old
  // line and 0 on the new one.
  const Case cases[] = {
      {0, 0, "split", 0, 5},
      {0, 1, "split", 5, 0},
      {3, 0, "splitmid", 5, 0},
  };
  for (const Case& c : cases) {
    TestEditor editor(u"x\nabcdef");
    editor.splitAnswer = c.answer;
    editor.buffer.LineAt(1)->SetAttribute(5);
    C_Cursor at(&editor.buffer, 1, c.column);
    at.SplitLine(false, false);
    ASSERT_EQ(editor.calls.back(), c.call);
    EXPECT_EQ(editor.splits.back().line, 1);
    EXPECT_EQ(editor.splits.back().attribute, 5);
    EXPECT_EQ(editor.buffer.LineAt(1)->Attribute(), c.oldAfter) << c.column << c.answer;
    EXPECT_EQ(editor.buffer.LineAt(2)->Attribute(), c.newAfter) << c.column << c.answer;
  }
  TestEditor editor(u"a\nb");
  editor.buffer.LineAt(0)->SetAttribute(1);
  editor.buffer.LineAt(1)->SetAttribute(2);
  // Emptied so that the counts below come from the join alone.
  editor.joins.clear();
  editor.released.clear();
  C_Cursor at(&editor.buffer, 0, -1);
  at.JoinNext();
  ASSERT_EQ(editor.joins.size(), 1u);
  EXPECT_EQ(editor.joins[0].line, 0);
  // The joined line gets a new attribute in place of the two old ones, and both of those are
  // released, so the host can drop what it keeps for them.
  EXPECT_EQ(editor.buffer.LineAt(0)->Attribute(), 3);
  EXPECT_EQ(editor.released, (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// Offsets read after many edits in many blocks, and after whole runs of those blocks are gone:
// the lists of changed blocks lose blocks in the middle and are compacted.
TEST(TextStore, OffsetsFollowEditsInManyBlocksBetweenReadings) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i)
    bytes += "line " + std::to_string(i) + "\n";
  Buffer buffer;
  buffer.LoadBytes(bytes);
  // Adds up the lengths, with 2 for each line break, and compares every 97th line and the last.
  // Offsets of lines count from 0, but the look-up by offset counts from 1, hence the 1 added. The
  // last line has no break, so the text is 2 shorter than the sum.
  auto expectOffsets = [&buffer] {
    std::vector<std::u16string> lines = Lines(buffer);
    int64_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      auto number = static_cast<int32_t>(i);
      if (i % 97 == 0 || i + 1 == lines.size()) {
        ASSERT_EQ(buffer.OffsetOfLine(number), at) << "line " << i;
        ASSERT_EQ(buffer.LineFromOffset(static_cast<int32_t>(at + 1)), number) << "line " << i;
      }
      at += static_cast<int64_t>(lines[i].size()) + 2;
    }
    ASSERT_EQ(buffer.TextLength(), at - 2);
  };
  for (int round = 0; round < 3; ++round) {
    for (int32_t i = 0; i < 600; ++i) {
      // A stride of 37 lines spreads the edits over many blocks before an offset is read again,
      // and the round number shifts them to other lines next time.
      C_Cursor at(&buffer, (i * 37 + round) % buffer.LineCount(), 1);
      ASSERT_EQ(at.Insert(u"xy", false), 2);
    }
    // Removes about three quarters of the lines in one go; in the first round that is 15000 of
    // 20001. The second deletion starts and ends inside lines, so it joins the remains of two
    // lines as well.
    Region(C_Cursor(&buffer, 50, 0), C_Cursor(&buffer, 50 + buffer.LineCount() * 3 / 4, 0)).Delete();
    Region(C_Cursor(&buffer, 70, 3), C_Cursor(&buffer, 2000, 2)).Delete();
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(buffer));
    // A fatal failure inside the lambda leaves just the lambda; this wrapper makes the test stop
    // too.
    ASSERT_NO_FATAL_FAILURE(expectOffsets());
  }
}

// Look-ups by number where blocks of one line lie next to full ones, as many edits leave them, so
// the guess from the average block is mostly wrong; checked line by line against the text.
TEST(TextStore, LookUpsFindLinesInVeryUnevenBlocks) {
  std::mt19937 random(5);
  std::vector<int32_t> sizes;
  std::vector<std::u16string> model;
  for (int i = 0; i < 400; ++i) {
    // The average of these sizes is about 44 lines, far from most of the blocks, which hold 1, 2
    // or about 100.
    static constexpr int32_t kSizes[] = {1, 1, 2, 100, 100, 99, 50, 1};
    sizes.push_back(kSizes[random() % std::size(kSizes)]);
    for (int32_t k = 0; k < sizes.back(); ++k) {
      std::u16string text;
      for (char c : std::to_string(model.size()))
        text += static_cast<char16_t>(c);
      model.push_back(text);
    }
  }
  auto buffer = BufferOfBlocks(sizes);
  auto expectLines = [&] {
    ASSERT_EQ(buffer->LineCount(), static_cast<int32_t>(model.size()));
    // Reading in order and then shuffled covers both a look-up close to the one before it and one
    // that jumps anywhere.
    std::vector<int32_t> order;
    for (size_t i = 0; i < model.size(); ++i)
      order.push_back(static_cast<int32_t>(i));
    std::vector<int32_t> shuffled = order;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (const auto* numbers : {&order, &shuffled})
      for (int32_t number : *numbers) {
        const std::u16string& text = model[static_cast<size_t>(number)];
        ASSERT_EQ(buffer->LengthOfLine(number), static_cast<int32_t>(text.size())) << "line " << number;
        ASSERT_EQ(buffer->LineAt(number)->View(), text) << "line " << number;
      }
    ASSERT_EQ(buffer->LineAt(static_cast<int32_t>(model.size())), nullptr);
    ASSERT_EQ(buffer->LengthOfLine(-1), -1);
  };
  ASSERT_NO_FATAL_FAILURE(expectLines());
  // Line breaks and joins far apart leave steps pending in the partition between readings.
  for (int round = 0; round < 20; ++round) {
    // The last line is left out, because a join needs a line below.
    auto number = static_cast<int32_t>(random() % (model.size() - 1));
    // At the end of the line a split adds an empty line and moves no text, which keeps the model's
    // side to one insertion.
    C_Cursor at(buffer.get(), number, -1);
    if (round % 2 == 0) {
      ASSERT_EQ(at.SplitLine(false, false), 1);
      model.insert(model.begin() + number + 1, std::u16string());
    } else {
      ASSERT_EQ(at.JoinNext(), 1);
      model[static_cast<size_t>(number)] += model[static_cast<size_t>(number) + 1];
      model.erase(model.begin() + number + 1);
    }
    // Five edits gather between full readings, and the last reading comes right after the last
    // edit.
    if (round % 5 == 4) {
      ASSERT_NO_FATAL_FAILURE(expectLines());
    }
  }
  ExpectConsistent(*buffer);
}

// Lengths past what a block notes for its lines come from the lines themselves.
TEST(TextStore, LongLinesKeepTheirLengthsAndOffsets) {
  // 65535 is the largest value 16 bits can hold and 70000 lies past it. The short lines between
  // them show whether the offsets behind a long line stay right: they start at 0, 3, 70005, 70008
  // and 135545.
  std::string bytes = "a\n" + std::string(70000, 'b') + "\nc\n" + std::string(65535, 'd') + "\ne";
  Buffer buffer;
  ASSERT_EQ(buffer.LoadBytes(bytes), 1);
  const std::vector<int32_t> lengths{1, 70000, 1, 65535, 1};
  int64_t at = 0;
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(buffer.LengthOfLine(i), lengths[static_cast<size_t>(i)]) << "line " << i;
    EXPECT_EQ(buffer.OffsetOfLine(i), at) << "line " << i;
    // This offset, counted from 1, is the last character of the line, so an error of one in a
    // length would give the wrong line.
    EXPECT_EQ(buffer.LineFromOffset(static_cast<int32_t>(at) + lengths[static_cast<size_t>(i)]), i) << "line " << i;
    at += lengths[static_cast<size_t>(i)] + 2;
  }
  C_Cursor cursor(&buffer, 1, 0);
  // The line goes from a length past that limit to one well inside it, so both its own length and
  // the offset of the line below, now 15, have to follow.
  ASSERT_EQ(cursor.Delete(69990, false, true), 1);
  EXPECT_EQ(buffer.LengthOfLine(1), 10);
  EXPECT_EQ(buffer.OffsetOfLine(2), 3 + 10 + 2);
  EXPECT_EQ(buffer.LengthOfLine(5), -1);
}

}  // namespace
}  // namespace zv::test
