// The portable code of colouring and indenting: the built-in scanner, line scanning with an
// outside scanner (whose answers are clamped), the outdent watcher and indentation text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DefaultScanner.h"
#include "Indentation.h"
#include "LineScan.h"
#include "long_line.h"
#include "OutdentWatch.h"
#include "plugin_scanner.h"
#include "text/C_Line.h"

using namespace zv;

namespace {

int32_t WEDIT_STDCALL BuiltIn(uint32_t* state, const char16_t* text, int32_t length, int32_t* position, int32_t* flag) {
  return DefaultScan(state, text, length, position, flag);
}

// Element (start, length) pairs of a line.
std::vector<std::pair<int32_t, int32_t>> Runs(const ElementList& elements) {
  std::vector<std::pair<int32_t, int32_t>> runs;
  for (size_t i = 0; i < elements.size(); ++i)
    runs.emplace_back(elements.Start(i), elements[i].length);
  return runs;
}

TEST(DefaultScanner, CutsBlanksWordsAndOtherRuns) {
  struct Case {
    std::u16string line;
    std::vector<std::pair<int32_t, int32_t>> runs;
  } cases[] = {
      {u"", {}},
      {u"abc", {{0, 3}}},
      {u"  if x_1 then", {{0, 2}, {2, 2}, {4, 1}, {5, 3}, {8, 1}, {9, 4}}},
      {u"a+=-b", {{0, 1}, {1, 3}, {4, 1}}},
      // A digit is not a letter: it runs with other characters until the letter starts a word.
      {u"\t 1x", {{0, 2}, {2, 1}, {3, 1}}},
  };
  for (const Case& c : cases) {
    ElementList elements;
    LineScanResult result = ScanLineElements(BuiltIn, c.line, 7, elements);
    EXPECT_EQ(Runs(elements), c.runs) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(result.endState, 0u);
    for (const ColorElement& e : elements)
      EXPECT_EQ(e.style, 0);
  }
}

// A scanner that answers positions outside the element: before its start, past the line end.
int32_t answer = 0;
int32_t WEDIT_STDCALL Wild(uint32_t* state, const char16_t*, int32_t length, int32_t* position, int32_t* flag) {
  *state += 1;
  *flag = 1;
  if (length > 0)
    *position = answer;
  return 3;
}

TEST(LineScan, ClampsAnswersOutsideTheLineSoEveryCallAdvances) {
  for (int32_t wild : {-5, -1, 0, 1000, INT32_MAX, INT32_MIN}) {
    answer = wild;
    ElementList elements;
    LineScanResult result = ScanLineElements(Wild, u"hello", 0, elements);
    int32_t covered = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
      EXPECT_EQ(elements.Start(i), covered);
      EXPECT_GE(elements[i].length, 1);
      covered += elements[i].length;
    }
    EXPECT_EQ(covered, 5) << wild;
    EXPECT_EQ(result.endState, elements.size()) << wild;
  }
}

TEST(LineScan, EmptyLineMakesOneCallAndNoElement) {
  ElementList elements{ColorElement{}};
  LineScanResult result = ScanLineElements(Wild, u"", 41, elements);
  EXPECT_TRUE(elements.empty());
  EXPECT_EQ(result.endState, 42u);
  EXPECT_EQ(result.flag, 1);
}

TEST(LineScan, RandomAnswersAlwaysCoverTheLineInOrder) {
  std::mt19937 random(12345);
  for (int run = 0; run < 500; ++run) {
    std::u16string line(static_cast<size_t>(random() % 40), u'x');
    answer = static_cast<int32_t>(random() % 100) - 50;
    ElementList elements;
    ScanLineElements(Wild, line, 0, elements);
    int32_t covered = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
      ASSERT_EQ(elements.Start(i), covered);
      covered += elements[i].length;
    }
    EXPECT_EQ(covered, static_cast<int32_t>(line.size()));
  }
}

TEST(OutdentWatch, DecidesFromTheWordAtTheLineStart) {
  struct Case {
    std::u16string text;
    OutdentWatch expected;
  } cases[] = {
      {u"", OutdentWatch::KeepWatching},
      {u"    ", OutdentWatch::KeepWatching},
      {u"    end", OutdentWatch::KeepWatching},
      {u"\tEND ", OutdentWatch::Stands},
      {u"    end\t", OutdentWatch::Stands},
      {u"    endpoint", OutdentWatch::Reindent},
      {u"  else", OutdentWatch::KeepWatching},
      {u"  elseif x", OutdentWatch::Stands},
      {u"  elsewhere", OutdentWatch::Reindent},
      {u"  loop", OutdentWatch::KeepWatching},
      {u"  looping", OutdentWatch::Reindent},
      {u"  #end", OutdentWatch::KeepWatching},
      {u"  #endregion", OutdentWatch::Reindent},
      {u"  x = 1", OutdentWatch::KeepWatching},
      {u"  en", OutdentWatch::KeepWatching},
      // The watcher's words are its own, not the indenter's closers.
      {u"  #if", OutdentWatch::KeepWatching},
      {u"  #ifdef", OutdentWatch::Reindent},
      {u"  catchall", OutdentWatch::KeepWatching},
      {u"  finally1", OutdentWatch::KeepWatching},
      {u"  #elseifx", OutdentWatch::Reindent},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WatchOutdent(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

// The SQL scanner, counting its calls.
int64_t sqlCalls = 0;
int32_t WEDIT_STDCALL Sql(uint32_t* state, const char16_t* text, int32_t length, int32_t* position, int32_t* flag) {
  ++sqlCalls;
  return wedit::pluginScanner().scanElement(state, text, length, position, flag);
}

// What a scan from the line's start makes of the line, kept state words included.
void ExpectSameAsWholeScan(wedit::ScanElementFn scan, const C_Line& line, uint32_t startState,
                           const ElementList& elements, const LineScanResult& result) {
  ElementList whole;
  LineScanResult expected = ScanLineElements(scan, line.View(), startState, whole);
  ASSERT_EQ(elements.size(), whole.size()) << std::string(line.View().begin(), line.View().end());
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(elements[i].style, whole[i].style) << i;
    EXPECT_EQ(elements.Start(i), whole.Start(i)) << i;
    EXPECT_EQ(elements[i].length, whole[i].length) << i;
    EXPECT_EQ(elements[i].state, whole[i].state) << i;
  }
  EXPECT_EQ(result.endState, expected.endState);
  EXPECT_EQ(result.flag, expected.flag);
}

// Random inserts and deletes anywhere in a line of SQL's tricky characters (comments, quotes,
// numbers with exponents, brackets): resuming after each edit gives what a whole scan gives.
TEST(LineScan, ResumingAfterAnEditMatchesAWholeScan) {
  const std::u16string alphabet = u"ab e1.-/*'\"[]N@#$_ \t+x0";
  std::mt19937 random(5);
  for (auto [scan, startState] : {std::pair{wedit::ScanElementFn{Sql}, 0u}, {wedit::ScanElementFn{Sql}, 0x0304u},
                                  {wedit::ScanElementFn{BuiltIn}, 0u}}) {
    std::unique_ptr<C_Line> line = C_Line::Make(u"select a, 'b' from t -- c");
    ElementList elements;
    for (int step = 0; step < 3000; ++step) {
      int32_t length = line->Length();
      int32_t at = std::uniform_int_distribution<int32_t>(0, length)(random);
      if (length > 0 && random() % 3 == 0) {
        line->Delete(at == length ? at - 1 : at, 1 + static_cast<int32_t>(random() % 3) % std::max(1, length - at));
      } else {
        std::u16string piece(1 + random() % 4, u' ');
        for (char16_t& c : piece)
          c = alphabet[random() % alphabet.size()];
        line->Insert(piece.data(), static_cast<int32_t>(piece.size()), at);
      }
      LineScanResult result = ScanLineElements(scan, line->View(), startState, elements, line->UnchangedBefore());
      line->SetUnchangedBefore(line->Length());
      ExpectSameAsWholeScan(scan, *line, startState, elements, result);
      if (HasFailure())
        return;
      if (line->Length() > 200)
        line->Truncate(50, false);
    }
  }
}

// Random edits (one or a few before each rescan) anywhere in longer lines of SQL's tricky
// characters: a rescan that resumes before the change and stops where it meets the old elements
// of the unchanged tail gives what a whole scan gives, end state and flag included.
TEST(LineScan, StoppingAtTheOldTailAfterEditsMatchesAWholeScan) {
  const std::u16string alphabet = u"ab e1.-/*'\"[]N@#$_ \t+x0\n";
  std::mt19937 random(11);
  auto piece = [&] {
    std::u16string text(1 + random() % 4, u' ');
    for (char16_t& c : text)
      c = alphabet[random() % alphabet.size()];
    return text;
  };
  for (auto [scan, startState] : {std::pair{wedit::ScanElementFn{Sql}, 0u}, {wedit::ScanElementFn{Sql}, 0x0304u},
                                  {wedit::ScanElementFn{BuiltIn}, 0u}}) {
    std::u16string text;
    while (text.size() < 400)
      text += piece() + u" select a, 'b' from t where c = 1e5 ";
    std::unique_ptr<C_Line> line = C_Line::Make(text);
    ElementList elements;
    ScanLineElements(scan, line->View(), startState, elements);
    line->SetUnchangedBefore(line->Length());
    for (int step = 0; step < 3000; ++step) {
      for (uint32_t edits = 1 + random() % 3 / 2 * (1 + random() % 3); edits-- > 0;) {
        int32_t length = line->Length();
        int32_t at = std::uniform_int_distribution<int32_t>(0, length)(random);
        uint32_t kind = random() % 3;
        std::u16string inserted = piece();
        if (kind == 0 && at < length)
          line->Delete(at, std::min<int32_t>(length - at, 1 + static_cast<int32_t>(random() % 3)));
        else if (kind == 1)
          line->Replace(inserted.data(), static_cast<int32_t>(inserted.size()), at,
                        static_cast<int32_t>(random() % 3));
        else
          line->Insert(inserted.data(), static_cast<int32_t>(inserted.size()), at);
      }
      LineScanResult result = ScanLineElements(scan, line->View(), startState, elements, line->UnchangedBefore(),
                                               line->UnchangedTail());
      line->SetUnchangedBefore(line->Length());
      ExpectSameAsWholeScan(scan, *line, startState, elements, result);
      EXPECT_EQ(elements.endState, result.endState);
      if (HasFailure())
        return;
      if (line->Length() > 800)
        line->Delete(0, 400);
    }
  }
}

// The cases where the state after a change differs until later, or for good: the rescan goes on
// past the change until the states meet again.
TEST(LineScan, StoppingAtTheOldTailFollowsAChangedState) {
  struct Edit {
    std::u16string before;
    int32_t at;
    std::u16string inserted;
  };
  const Edit edits[] = {
      {u"a - /* b", 3, u"-"},          {u"a -- /* b", 3, u""},     {u"x = 'a' or y = 'b' and z", 4, u"'"},
      {u"a /* b */ c d e f", 2, u"x"}, {u"a / * b */ c d", 3, u""}, {u"select 1e5 from t", 9, u"+"},
      {u"p [q] r s t u", 2, u"]"},     {u"a \"b\" c d e", 2, u"\""},
  };
  for (const Edit& e : edits) {
    std::unique_ptr<C_Line> line = C_Line::Make(e.before + u" and more words after the change");
    ElementList elements;
    ScanLineElements(Sql, line->View(), 0, elements);
    line->SetUnchangedBefore(line->Length());
    if (e.inserted.empty())
      line->Delete(e.at, 1);
    else
      line->Insert(e.inserted.data(), static_cast<int32_t>(e.inserted.size()), e.at);
    LineScanResult result =
        ScanLineElements(Sql, line->View(), 0, elements, line->UnchangedBefore(), line->UnchangedTail());
    ExpectSameAsWholeScan(Sql, *line, 0, elements, result);
  }
}

// A keystroke in the middle of a 1,000,000-character line scans a few elements, not the rest of
// the line; the elements behind it are the old ones, moved by one column.
TEST(LineScan, AKeystrokeInTheMiddleOfAVeryLongLineScansOnlyNearIt) {
  test::ScannedLine scanned = test::LongScannedLine(Sql, u"", u"select column_1, 'text', 42 from table_2 where x = y and ");
  std::unique_ptr<C_Line>& line = scanned.line;
  ElementList& elements = scanned.elements;
  size_t count = elements.size();
  line->Insert(u"z", 1, line->Length() / 2);
  sqlCalls = 0;
  LineScanResult result =
      ScanLineElements(Sql, line->View(), 0, elements, line->UnchangedBefore(), line->UnchangedTail());
  EXPECT_LT(sqlCalls, 20);
  EXPECT_LT(result.keptFrom, count / 2 + 10);
  EXPECT_NEAR(static_cast<double>(elements.size()), static_cast<double>(count), 2.0);
  ExpectSameAsWholeScan(Sql, *line, 0, elements, result);
}

// Elements from another start state, or of a line whose change is unknown, are not kept.
TEST(LineScan, KeepsNothingFromAnotherStartOrAnUnknownChange) {
  std::unique_ptr<C_Line> line = C_Line::Make(u"select x from y where z = 1");
  ElementList elements;
  ScanLineElements(Sql, line->View(), 0, elements);
  ElementList fresh;
  sqlCalls = 0;
  ScanLineElements(Sql, line->View(), 0x0304u, fresh);
  int64_t whole = sqlCalls;
  sqlCalls = 0;
  LineScanResult result = ScanLineElements(Sql, line->View(), 0x0304u, elements, line->Length());
  EXPECT_EQ(sqlCalls, whole);
  ExpectSameAsWholeScan(Sql, *line, 0x0304u, elements, result);
  sqlCalls = 0;
  ScanLineElements(Sql, line->View(), 0x0304u, elements, 0);
  EXPECT_EQ(sqlCalls, whole);
}

// A keystroke at the end of a 1,000,000-character line scans a few elements, not the line.
TEST(LineScan, AKeystrokeNearTheEndOfAVeryLongLineScansOnlyItsEnd) {
  test::ScannedLine scanned = test::LongScannedLine(Sql, u"", u"select column_1, 'text', 42 from table_2 where x = y and ");
  std::unique_ptr<C_Line>& line = scanned.line;
  ElementList& elements = scanned.elements;
  size_t count = elements.size();
  line->Insert(u"z", 1, line->Length() - 10);
  sqlCalls = 0;
  LineScanResult result = ScanLineElements(Sql, line->View(), 0, elements, line->UnchangedBefore());
  EXPECT_LT(sqlCalls, 20);
  EXPECT_NEAR(static_cast<double>(elements.size()), static_cast<double>(count), 2.0);
  ExpectSameAsWholeScan(Sql, *line, 0, elements, result);
}

// Edits in turn far apart on a very long line: each rescan leaves the elements behind its change
// to be moved later, and the next edit, before or behind that point, over the rest of the line or
// at its end, still gives what a whole scan gives.
TEST(LineScan, EditsInTurnFarApartOnAVeryLongLineMatchAWholeScan) {
  test::ScannedLine scanned = test::LongScannedLine(Sql, u"", u"select column_1, 'text', 42 from table_2 where x = y and ");
  C_Line& line = *scanned.line;
  ElementList& elements = scanned.elements;
  struct Edit {
    double where;  // part of the line's length
    int32_t deleted;
    std::u16string inserted;
  };
  const Edit edits[] = {
      {0.5, 0, u"z"},   {0.25, 0, u"q"},  {0.75, 3, u""},  {0.25, 0, u"- /* "}, {0.5, 0, u"*/ -"},
      {0.1, 1, u"'"},   {0.6, 0, u"'"},   {1.0, 0, u" x"}, {0.9, 0, u"q r"},    {0.0, 0, u"w"},
      {0.5, 1, u"ab"},  {0.45, 2, u""},   {1.0, 0, u"y"},
  };
  for (const Edit& e : edits) {
    auto at = static_cast<int32_t>(e.where * line.Length());
    if (e.deleted)
      line.Delete(at, e.deleted);
    if (!e.inserted.empty())
      line.Insert(e.inserted.data(), static_cast<int32_t>(e.inserted.size()), at);
    LineScanResult result =
        ScanLineElements(Sql, line.View(), 0, elements, line.UnchangedBefore(), line.UnchangedTail());
    line.SetUnchangedBefore(line.Length());
    ExpectSameAsWholeScan(Sql, line, 0, elements, result);
    ASSERT_FALSE(HasFailure()) << e.where;
  }
}

// A list whose later elements are still to be moved: cutting it, adding to it and emptying it
// leave every element where its columns say.
TEST(LineScan, AListWithElementsStillToBeMovedIsCutAndAddedToWhole) {
  ElementList elements;
  elements.assign({{0, 0, 2}, {1, 2, 3}, {2, 5, 1}, {3, 6, 4}});
  elements.Shift(2, 5);
  elements.Shift(1, -1);
  EXPECT_EQ(Runs(elements), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {1, 3}, {9, 1}, {10, 4}}));
  elements.push_back({4, 14, 1});
  EXPECT_EQ(elements.Start(4), 14);
  EXPECT_EQ(elements.Start(3), 10);
  elements.Shift(3, 2);
  elements.resize(4);
  elements.push_back({5, 16, 2});
  EXPECT_EQ(Runs(elements), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {1, 3}, {9, 1}, {12, 4}, {16, 2}}));
  elements.Shift(0, 3);
  elements.clear();
  elements.push_back({0, 0, 5});
  EXPECT_EQ(elements.Start(0), 0);
}

TEST(Indentation, MeasuresBlanksWithinTheLimit) {
  struct Case {
    std::u16string line;
    int32_t limit, tab, count, width;
  } cases[] = {
      {u"", 10, 8, 0, 0},        {u"\t x", 10, 8, 2, 9}, {u"\t x", 1, 8, 1, 8},
      {u"    y", 2, 4, 2, 2},    {u"  \t", 3, 4, 3, 6},  {u"x  ", 3, 8, 0, 0},
  };
  for (const Case& c : cases) {
    LeadingBlanks blanks = MeasureLeadingBlanks(c.line, c.limit, c.tab);
    EXPECT_EQ(blanks.count, c.count);
    EXPECT_EQ(blanks.width, c.width);
  }
}

TEST(Indentation, WritesTabsThenSpacesOrSpacesOnly) {
  EXPECT_EQ(MakeIndentation(12, 8, false), u"\t    ");
  EXPECT_EQ(MakeIndentation(12, 8, true), std::u16string(12, u' '));
  EXPECT_EQ(MakeIndentation(16, 8, false), u"\t\t");
  EXPECT_EQ(MakeIndentation(0, 8, false), u"");
  EXPECT_EQ(MakeIndentation(-4, 8, false), u"");
}

}  // namespace

namespace {

bool SqlRescanTest(const C_Line& line) {
  return wedit::pluginScanner().rescanFile(line.Text(), line.Length()) != 0;
}

// The elements that the lines after an edited line get from a start state.
std::vector<ElementList> ColourFollowing(uint32_t startState) {
  const std::u16string following[] = {u"x */ y 'q", u"-- z /* w", u"select 'a", u"b' */ c", u"1e5 & d"};
  std::vector<ElementList> lines;
  uint32_t state = startState;
  for (const std::u16string& text : following) {
    lines.emplace_back();
    state = ScanLineElements(Sql, text, state, lines.back()).endState;
  }
  return lines;
}

bool SameElements(const std::vector<ElementList>& a, const std::vector<ElementList>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size() || a[i].endState != b[i].endState)
      return false;
    for (size_t k = 0; k < a[i].size(); ++k)
      if (a[i][k].style != b[i][k].style || a[i].Start(k) != b[i].Start(k) || a[i][k].length != b[i][k].length)
        return false;
  }
  return true;
}

}  // namespace

// A keystroke far from the one "/" of a 1,000,000-character line: the scanner's rescan test
// (which looks at the whole line) answers yes, yet the line's end state is unchanged, so the lines
// after it keep their colouring and no pass over the text starts.
TEST(LineScan, AKeystrokeThatKeepsTheEndStateLeavesLaterLinesAlone) {
  test::ScannedLine scanned = test::LongScannedLine(Sql, u"select a / b from c ", u"and column_1 = 'text' or x = 42 ");
  std::unique_ptr<C_Line>& line = scanned.line;
  ElementList& elements = scanned.elements;
  uint32_t before = elements.endState;
  line->Insert(u"q", 1, line->Length() - 5);
  LineScanResult after = ScanLineElements(Sql, line->View(), 0, elements, line->UnchangedBefore());
  EXPECT_TRUE(SqlRescanTest(*line));
  EXPECT_EQ(elements.endState, after.endState);
  EXPECT_FALSE(LaterLinesMayChange(before, after.endState, [&] { return SqlRescanTest(*line); }));
  // Opening a comment at the end carries into the next line.
  line->Insert(u"/*", 2, line->Length());
  LineScanResult opened = ScanLineElements(Sql, line->View(), 0, elements, line->UnchangedBefore());
  EXPECT_TRUE(LaterLinesMayChange(after.endState, opened.endState, [] { return false; }));
}

// Random edits of lines of SQL's multi-line constructs: whenever the answer is "later lines keep
// their colouring", the following lines coloured from the new end state are what they were; an
// edit whose characters the rescan test would not look at (a second "-" that turns "/*" into
// comment text) is caught all the same.
TEST(LineScan, LaterLinesChangeOnlyWhenTheEndStateDoes) {
  struct Edit {
    std::u16string before;
    int32_t at;
    std::u16string inserted;
    bool later;
  };
  const Edit edits[] = {
      {u"a - /* b", 3, u"-", true},
      {u"a /* b", 0, u"x", false},
      {u"a /* b", 2, u"'", true},
      {u"x = y", 5, u" /", false},
      {u"x = y", 5, u" /*", true},
  };
  for (const Edit& edit : edits) {
    std::unique_ptr<C_Line> line = C_Line::Make(edit.before);
    ElementList elements;
    uint32_t before = ScanLineElements(Sql, line->View(), 0, elements).endState;
    line->Insert(edit.inserted.data(), static_cast<int32_t>(edit.inserted.size()), edit.at);
    uint32_t after = ScanLineElements(Sql, line->View(), 0, elements).endState;
    bool said = LaterLinesMayChange(before, after, [&] { return SqlRescanTest(*line); });
    EXPECT_EQ(said, edit.later) << std::string(edit.before.begin(), edit.before.end());
    EXPECT_EQ(!SameElements(ColourFollowing(before), ColourFollowing(after)), edit.later);
  }
  const std::u16string alphabet = u"ab-/*'\"&[] e1";
  std::mt19937 random(11);
  std::unique_ptr<C_Line> line = C_Line::Make(u"select 'a' /* b */ -- c");
  for (int step = 0; step < 3000; ++step) {
    ElementList elements;
    uint32_t before = ScanLineElements(Sql, line->View(), 0, elements).endState;
    int32_t at = std::uniform_int_distribution<int32_t>(0, line->Length())(random);
    if (line->Length() > 0 && random() % 3 == 0) {
      line->Delete(std::min(at, line->Length() - 1), 1);
    } else {
      char16_t c = alphabet[random() % alphabet.size()];
      line->Insert(&c, 1, at);
    }
    uint32_t after = ScanLineElements(Sql, line->View(), 0, elements).endState;
    if (!LaterLinesMayChange(before, after, [] { return true; })) {
      ASSERT_TRUE(SameElements(ColourFollowing(before), ColourFollowing(after))) << step;
    }
    if (line->Length() > 40)
      line->Truncate(10, false);
  }
}

// A line never scanned has no known end state: the scanner's rescan test decides.
TEST(LineScan, AnUnscannedLineAsksTheRescanTest) {
  EXPECT_TRUE(LaterLinesMayChange(std::nullopt, 0, [] { return true; }));
  EXPECT_FALSE(LaterLinesMayChange(std::nullopt, 7, [] { return false; }));
}
