// A long random run of edits, undos and redos checked after every step against a plain vector of
// lines: the text, the block invariants and every live cursor. Seeded and bounded, so a failure
// reproduces with its seed and step.
#include <gtest/gtest.h>

#include <random>

#include "TestEditor.h"
#include "text/Region.h"
#include "text/UndoGroup.h"

namespace zv::test {
namespace {

using Model = std::vector<std::u16string>;

// A place in the model, ordered by line and then by column. The column may equal the line's
// length, which is the place behind its last character.
struct Pos {
  int32_t line, column;
  bool operator==(const Pos& o) const { return line == o.line && column == o.column; }
  bool operator<(const Pos& o) const { return line < o.line || (line == o.line && column < o.column); }
  bool operator<=(const Pos& o) const { return !(o < *this); }
};

// Applies each random edit twice, through the editor and by hand to model_, and works out where
// the tracked cursors should end up. Check then compares the two sides, so an edit method has to
// update the text and the tracked positions before it returns.
class ModelRun {
public:
  explicit ModelRun(uint32_t seed, int lines = 260) : random_(seed) {
    std::u16string text;
    for (int i = 0; i < lines; ++i) {
      model_.push_back(RandomText(0, 12));
      text += (i ? u"\n" : u"") + model_.back();
    }
    editor_.SetText(text);
    for (auto& tracked : tracked_) {
      // RandomPos draws from model_, so the model has to be filled before any cursor is placed.
      Pos p = RandomPos();
      tracked.cursor = C_Cursor(&editor_.buffer, p.line, p.column);
      tracked.model = p;
    }
    for (auto& parked : parked_)
      parked.Set(C_Cursor(&editor_.buffer, Pick(0, lines - 1), 0));
  }

  void Step(int step) {
    int32_t undoBefore = editor_.history.UndoCount();
    Model before = model_;
    // Ends merging with the previous step's record. Without it, typing next to the last edit could
    // join the old record, and undone_ would no longer hold one text per record.
    editor_.history.BreakMerge();
    int kind = Pick(0, 12);
    switch (kind) {
      case 0: case 1: Insert(); break;
      case 2: case 3: DeleteChars(); break;
      case 4: Split(); break;
      case 5: Join(); break;
      case 6: DeleteRegion(); break;
      case 7: InsertLines(); break;
      case 8: Typing(); break;
      case 9: ReplaceChars(); break;
      case 10: Shift(); break;
      case 11: UndoOrRedo(true); break;
      case 12: UndoOrRedo(false); break;
    }
    // Kinds 11 and 12 keep the two stacks themselves. An edit that recorded nothing, such as a
    // refused deletion or an empty region, leaves both stacks alone, redo included. An edit that
    // made two records is not pushed either, and the count comparison in Check then fails.
    if (kind < 11 && editor_.history.UndoCount() == undoBefore + 1) {
      undone_.push_back(before);
      redone_.clear();
    }
    SCOPED_TRACE(testing::Message() << "step " << step << " kind " << kind);
    Check();
    // Offsets are read only now and then, so that changes pile up between two readings.
    if (step % 5 == 0)
      CheckOffsets();
  }

private:
  struct Tracked {
    C_Cursor cursor;
    Pos model{0, 0};
  };

  // Both bounds are included, which is why callers subtract 1 from a size when they want an index.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::u16string RandomText(int low, int high) {
    static const char16_t kChars[] = u"abcxyz _+\t\u00e9\u4e2d";
    std::u16string text(static_cast<size_t>(Pick(low, high)), u' ');
    // The array's size counts the closing zero, so the last usable index is the size minus 2: 13
    // elements give indexes 0 to 11. No line break is among the characters, so a text from here
    // stays within one line.
    for (char16_t& c : text)
      c = kChars[Pick(0, static_cast<int>(std::size(kChars)) - 2)];
    return text;
  }

  Pos RandomPos() {
    int32_t line = Pick(0, static_cast<int>(model_.size()) - 1);
    return {line, Pick(0, static_cast<int>(model_[static_cast<size_t>(line)].size()))};
  }

  std::u16string& LineOf(const Pos& p) { return model_[static_cast<size_t>(p.line)]; }

  void Insert() {
    Pos p = RandomPos();
    std::u16string text = RandomText(1, 5);
    // A plain insertion is not expected to move other cursors, even those behind the place on the
    // same line. The tracked positions are therefore left as they are, and Check holds the cursors
    // to that.
    C_Cursor at(&editor_.buffer, p.line, p.column);
    ASSERT_EQ(at.Insert(text, true), static_cast<int32_t>(text.size()));
    LineOf(p).insert(static_cast<size_t>(p.column), text);
  }

  // A run of typed characters at one place: one record, one group.
  void Typing() {
    Pos p = RandomPos();
    C_Cursor at(&editor_.buffer, p.line, p.column);
    std::u16string text = RandomText(2, 6);
    for (char16_t c : text) {
      ASSERT_EQ(at.Insert(&c, 1, true), 1);
      // Insert leaves the cursor in front of the new character. Without this step the run would
      // come out reversed and would not match the text put into the model.
      at.Right(1, false);
    }
    LineOf(p).insert(static_cast<size_t>(p.column), text);
  }

  // Other cursors beyond the column follow a replacement of count characters by inserted ones.
  void FollowReplace(int32_t line, int32_t column, int32_t count, int32_t inserted) {
    int32_t delta = inserted - count;
    for (auto& t : tracked_) {
      if (t.model.line != line || t.model.column <= column)
        continue;
      // Replacing 5 characters at column 2 by 1 gives a delta of -4: a cursor at column 4 was
      // inside and falls back to 2, one at column 9 moves to 5. When the text grows, a cursor
      // inside moves right with the rest: 2 characters replaced by 4 take column 3 to 5.
      bool inside = t.model.column < column + count;
      t.model.column = inside && delta < 0 ? column : std::max(t.model.column + delta, column);
    }
  }

  void ReplaceChars() {
    Pos p = RandomPos();
    int32_t count = Pick(0, static_cast<int>(LineOf(p).size()) - p.column);
    std::u16string text = RandomText(0, 4);
    C_Cursor at(&editor_.buffer, p.line, p.column);
    {
      // The group closes with the inner block, so the removal and the insertion count as one undo
      // step by the time Step reads the undo count.
      UndoGroup group(&editor_.history);
      ASSERT_EQ(at.Replace(count, text.data(), static_cast<int32_t>(text.size())), 1);
    }
    LineOf(p).replace(static_cast<size_t>(p.column), static_cast<size_t>(count), text);
    FollowReplace(p.line, p.column, count, static_cast<int32_t>(text.size()));
  }

  // Indent or outdent a few lines by one unit (tab width 8, unit 4).
  void Shift() {
    int32_t first = Pick(0, static_cast<int>(model_.size()) - 1);
    int32_t last = std::min<int32_t>(first + Pick(0, 3), static_cast<int32_t>(model_.size()) - 1);
    int32_t units = Pick(0, 1) ? 1 : -1;
    // The end is put at column 1 so that the last line belongs to the region. A region of several
    // lines that ends at column 0 does not shift the line it ends on.
    Region region(C_Cursor(&editor_.buffer, first, 0), C_Cursor(&editor_.buffer, last, 1));
    region.Shift(units);
    if (last > first && model_[static_cast<size_t>(last)].empty())
      --last;  // the region ends at column 0 of that line
    for (int32_t number = first; number <= last; ++number) {
      std::u16string& line = model_[static_cast<size_t>(number)];
      // The leading blanks are measured in columns, a tab going on to the next multiple of 8, so
      // two spaces and a tab are 8 wide. The whole run is then written anew, tabs first: a width
      // of 8 plus one unit is 12, which becomes one tab and four spaces. Two spaces less one unit
      // fall below zero and leave no indent.
      int32_t blanks = 0, width = 0;
      for (; blanks < static_cast<int32_t>(line.size()) && (line[static_cast<size_t>(blanks)] == u' ' || line[static_cast<size_t>(blanks)] == u'\t'); ++blanks)
        width = line[static_cast<size_t>(blanks)] == u'\t' ? (width / 8 + 1) * 8 : width + 1;
      int32_t newWidth = width + 4 * units;
      std::u16string indent;
      if (newWidth > 0)
        indent = std::u16string(static_cast<size_t>(newWidth / 8), u'\t') + std::u16string(static_cast<size_t>(newWidth % 8), u' ');
      line.replace(0, static_cast<size_t>(blanks), indent);
      if (newWidth > 0) {
        FollowReplace(number, 0, blanks, static_cast<int32_t>(indent.size()));
      } else {
        // With no indent left the blanks are just deleted: a cursor among them goes to column 0,
        // and one behind them moves left by their number.
        for (auto& t : tracked_)
          if (t.model.line == number && t.model.column > 0)
            t.model.column = t.model.column >= blanks ? t.model.column - blanks : 0;
      }
    }
  }

  void DeleteChars() {
    Pos p = RandomPos();
    int32_t length = static_cast<int32_t>(LineOf(p).size());
    int32_t count = Pick(0, length - p.column + 1);  // one past the end is refused
    C_Cursor at(&editor_.buffer, p.line, p.column);
    int32_t answer = at.Delete(count, true, true);
    // A refused deletion must change nothing at all, not even take the characters that were there.
    // The model stays as it was, and Check compares both the text and the undo count with it.
    if (p.column + count > length) {
      ASSERT_EQ(answer, 0);
      return;
    }
    ASSERT_EQ(answer, 1);
    LineOf(p).erase(static_cast<size_t>(p.column), static_cast<size_t>(count));
    // Deleting 3 characters at column 2 takes a cursor at column 4 to 2 and one at column 7 to 4.
    // A cursor at or before the place stays.
    for (auto& t : tracked_)
      if (t.model.line == p.line && t.model.column > p.column)
        t.model.column = t.model.column >= p.column + count ? t.model.column - count : p.column;
  }

  void Split() {
    Pos p = RandomPos();
    C_Cursor at(&editor_.buffer, p.line, p.column);
    ASSERT_EQ(at.SplitLine(false, true), 1);
    // The tail has to be copied before the line is cut to the column, or it would be lost.
    std::u16string tail = LineOf(p).substr(static_cast<size_t>(p.column));
    LineOf(p).resize(static_cast<size_t>(p.column));
    model_.insert(model_.begin() + p.line + 1, tail);
    // A cursor exactly at the split stays at the end of the upper line. After a split at column 3,
    // one at column 5 stands at column 2 of the new line.
    for (auto& t : tracked_) {
      if (t.model.line == p.line && t.model.column > p.column)
        t.model = {p.line + 1, t.model.column - p.column};
      else if (t.model.line > p.line)
        ++t.model.line;
    }
  }

  void Join() {
    if (model_.size() < 2)
      return;
    int32_t line = Pick(0, static_cast<int>(model_.size()) - 2);
    RegionDelete({line, static_cast<int32_t>(model_[static_cast<size_t>(line)].size())}, {line + 1, 0});
  }

  void DeleteRegion() {
    Pos a = RandomPos();
    // Three times out of four the region reaches up to 150 lines down and starts out ending at
    // column 0; otherwise its end is anywhere, possibly before its start. Setting a column to 0
    // now and then below makes whole-line deletions frequent.
    Pos b = Pick(0, 3) ? Pos{std::min<int32_t>(a.line + Pick(0, 150), static_cast<int32_t>(model_.size()) - 1), 0} : RandomPos();
    if (b.line != a.line && Pick(0, 1))
      b.column = Pick(0, static_cast<int>(model_[static_cast<size_t>(b.line)].size()));
    if (Pick(0, 1))
      a.column = 0;
    RegionDelete(a, b);
  }

  void RegionDelete(Pos s, Pos e) {
    Region region(C_Cursor(&editor_.buffer, s.line, s.column), C_Cursor(&editor_.buffer, e.line, e.column));
    // The region was built with the ends as given, so backwards regions are tried too. Only the
    // model's own arithmetic needs them in order.
    if (e < s)
      std::swap(s, e);
    ASSERT_EQ(region.Delete(), 1);
    // An empty region answers 1 but leaves the text and the history alone.
    if (s == e)
      return;
    // Whole lines vanish together, and cursors on them go to the start of the line that follows.
    // Otherwise, for a deletion from {1,3} to {4,2}, a cursor at {2,0} goes to {1,3}, one at {4,5}
    // to {1,6}, and one at {6,1} to {3,1}.
    bool wholeLines = s.column == 0 && e.column == 0 && s.line != 0;
    int32_t removed = e.line - s.line;
    // Built before anything is erased, because the end line, whose rest is kept, is among the
    // lines that go.
    std::u16string joined = LineOf(s).substr(0, static_cast<size_t>(s.column)) + LineOf(e).substr(static_cast<size_t>(e.column));
    for (auto& t : tracked_) {
      if (wholeLines && t.model.line >= s.line && t.model.line < e.line)
        t.model = s;
      else if (!wholeLines && s < t.model && t.model <= e)
        t.model = s;
      else if (!wholeLines && e < t.model && t.model.line == e.line)
        t.model = {s.line, s.column + t.model.column - e.column};
      else if (t.model.line >= e.line && (wholeLines || e < t.model))
        t.model.line -= removed;
    }
    LineOf(s) = joined;
    model_.erase(model_.begin() + s.line + 1, model_.begin() + e.line + 1);
  }

  void InsertLines() {
    Pos p = RandomPos();
    int count = Pick(0, 3) ? Pick(1, 4) : Pick(90, 220);
    std::vector<std::u16string> pieces;
    std::u16string text;
    for (int i = 0; i < count; ++i) {
      pieces.push_back(RandomText(0, 6));
      text += (i ? u"\n" : u"") + pieces.back();
    }
    C_Cursor at(&editor_.buffer, p.line, p.column);
    C_Cursor end;
    ASSERT_EQ(editor_.buffer.InsertString(text, at, &end), 1);
    // The insertion is recorded here by hand, from its start to its end, so that undo can take it
    // out again as one step.
    editor_.history.RecordInsertRegion(at, end);
    std::u16string head = LineOf(p).substr(0, static_cast<size_t>(p.column));
    std::u16string tail = LineOf(p).substr(static_cast<size_t>(p.column));
    // The column where the inserted text ends, taken before the tail is appended to the last
    // piece. Two characters put in at column 3 end at column 5, but as the last of several lines
    // they end at column 2.
    int32_t lastLength = static_cast<int32_t>(pieces.back().size()) + (count == 1 ? p.column : 0);
    pieces.front() = head + pieces.front();
    pieces.back() += tail;
    model_.erase(model_.begin() + p.line);
    model_.insert(model_.begin() + p.line, pieces.begin(), pieces.end());
    // Unlike in Insert, a cursor behind the place moves even when just one line is inserted. With
    // the place at column 3 and a last piece of 2 characters after a break, column 7 becomes
    // column 6 of the last inserted line.
    for (auto& t : tracked_) {
      if (t.model.line == p.line && t.model.column > p.column)
        t.model = {p.line + count - 1, t.model.column - p.column + lastLength};
      else if (t.model.line > p.line)
        t.model.line += count - 1;
    }
    EXPECT_EQ(end.LineNumber(), p.line + count - 1);
    EXPECT_EQ(end.Column(), lastLength);
  }

  void UndoOrRedo(bool undo) {
    auto& from = undo ? undone_ : redone_;
    auto& to = undo ? redone_ : undone_;
    int32_t answer = undo ? editor_.history.Undo(1) : editor_.history.Redo(1);
    ASSERT_EQ(answer, from.empty() ? 0 : 1);
    if (from.empty())
      return;
    // The present text goes onto the other stack before it is replaced, so that the opposite
    // command can bring it back. The top of from is the text the editor must now show.
    to.push_back(model_);
    model_ = from.back();
    from.pop_back();
    // Where undo leaves other cursors is the composition of its edits; take them as they are
    // and let Check prove that they are valid.
    for (auto& t : tracked_)
      t.model = {t.cursor.LineNumber(), t.cursor.Column()};
  }

  void Check() {
    const Buffer& buffer = editor_.buffer;
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(buffer));
    // The counts have to agree first, since the loop below asks the buffer for lines by the
    // model's numbers.
    ASSERT_EQ(buffer.LineCount(), static_cast<int32_t>(model_.size()));
    for (size_t i = 0; i < model_.size(); ++i)
      ASSERT_EQ(buffer.LineAt(static_cast<int32_t>(i))->View(), model_[i]) << "line " << i;
    for (auto& t : tracked_) {
      ASSERT_EQ(t.cursor.Buf(), &buffer);
      ASSERT_EQ(t.cursor.LineNumber(), t.model.line);
      ASSERT_EQ(t.cursor.Column(), t.model.column);
      ASSERT_LE(t.cursor.Column(), t.cursor.LineLength());
    }
    // Locations are not moved by character edits; they must stay on live lines of their block.
    for (auto& parked : parked_) {
      ASSERT_EQ(parked.Buf(), &buffer);
      ASSERT_GE(parked.LineNumber(), 0);
      ASSERT_LE(parked.Column(), parked.Line()->Length());
    }
    ASSERT_EQ(editor_.history.UndoCount(), static_cast<int32_t>(undone_.size()));
    ASSERT_EQ(editor_.history.RedoCount(), static_cast<int32_t>(redone_.size()));
  }

  // The edit-control offsets: every line counts its length plus 2.
  void CheckOffsets() {
    const Buffer& buffer = editor_.buffer;
    // For the lines "ab" and "c" the starts are 0 and 4 and the sum is 7. The text length is 5,
    // because the last line has no break behind it, yet offset 6 still belongs to the last line
    // and 7 is the first that belongs to none.
    int64_t at = 0;
    std::vector<int64_t> starts;
    for (const std::u16string& line : model_) {
      starts.push_back(at);
      at += static_cast<int64_t>(line.size()) + 2;
    }
    ASSERT_EQ(buffer.TextLength(), at - 2);
    ASSERT_EQ(buffer.LineFromOffset(static_cast<int32_t>(at)), -1);
    ASSERT_EQ(buffer.OffsetOfLine(static_cast<int32_t>(model_.size())), -1);
    ASSERT_EQ(buffer.LengthOfLine(static_cast<int32_t>(model_.size())), -1);
    for (int k = 0; k < 24; ++k) {
      // The last line is tried each time, the other readings at random. Offsets at a line's end
      // and one beyond, between the two characters of its break, must still answer that line.
      auto i = static_cast<size_t>(k == 0 ? model_.size() - 1 : static_cast<size_t>(RandomPos().line));
      auto number = static_cast<int32_t>(i);
      ASSERT_EQ(buffer.OffsetOfLine(number), starts[i]) << "line " << i;
      auto length = static_cast<int32_t>(model_[i].size());
      ASSERT_EQ(buffer.LengthOfLine(number), length) << "line " << i;
      for (int32_t column : {0, length, length + 1})
        ASSERT_EQ(buffer.LineFromOffset(static_cast<int32_t>(starts[i]) + column), number) << "line " << i;
    }
    for (auto& t : tracked_)
      ASSERT_EQ(t.cursor.Offset(), starts[static_cast<size_t>(t.model.line)] + t.model.column);
    C_Cursor work(&editor_.buffer, 0, 0);
    Pos p = RandomPos();
    auto line = static_cast<size_t>(p.line);
    ASSERT_EQ(work.SetOffset(static_cast<int32_t>(starts[line]) + p.column), 1);
    ASSERT_EQ(work.LineNumber(), p.line);
    ASSERT_EQ(work.Column(), p.column);
    // An offset inside the break is accepted, but the cursor stops at the end of the line. Past
    // the whole text SetOffset answers 0 and still leaves the cursor at the very end.
    ASSERT_EQ(work.SetOffset(static_cast<int32_t>(starts[line] + static_cast<int64_t>(model_[line].size())) + 1), 1);
    ASSERT_EQ(work.LineNumber(), p.line);
    ASSERT_EQ(work.Column(), static_cast<int32_t>(model_[line].size()));
    ASSERT_EQ(work.SetOffset(static_cast<int32_t>(at)), 0);
    ASSERT_EQ(work.LineNumber(), static_cast<int32_t>(model_.size()) - 1);
    ASSERT_EQ(work.Column(), static_cast<int32_t>(model_.back().size()));
  }

  std::mt19937 random_;
  // Declared before the cursors, so that they are destroyed before the buffer they point into.
  TestEditor editor_;
  Model model_;
  Tracked tracked_[12];  // more than a block keeps inline, so registries spill
  Location parked_[8];
  // Whole texts, newest at the back: what the next undo or redo must produce. Their sizes must
  // equal the history's counts after each step.
  std::vector<Model> undone_, redone_;
};

TEST(ModelRun, RandomEditsUndosAndRedosMatchAPlainVector) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ModelRun run(seed);
    for (int step = 0; step < 1500; ++step) {
      run.Step(step);
      // A failed ASSERT leaves just the function it stands in, so the run has to be stopped here.
      // Going on with a model that no longer matches would bury the first failure under others.
      if (testing::Test::HasFatalFailure())
        return;
    }
  }
}

// The same on a text of many blocks, where the line and character partitions carry pending steps
// across edits far apart.
TEST(ModelRun, ManyBlocksKeepTheirNumbersAndOffsets) {
  // The text is far longer than in the test above and the steps are fewer, since each one compares
  // every line.
  ModelRun run(7, 4000);
  for (int step = 0; step < 300; ++step) {
    run.Step(step);
    if (testing::Test::HasFatalFailure())
      return;
  }
}

}  // namespace
}  // namespace zv::test
