// Placing columns by the measured widths of a line's colour elements, against measuring the line
// from its start, with a proportional font whose tab stops lie every 32 pixels from the origin.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "DefaultScanner.h"
#include "ElementGeometry.h"
#include "LineScan.h"
#include "long_line.h"
#include "plugin_scanner.h"
#include "text/C_Line.h"

using namespace zv;

namespace {

int32_t WEDIT_STDCALL BuiltIn(uint32_t* state, const char16_t* text, int32_t length, int32_t* position, int32_t* flag) {
  return DefaultScan(state, text, length, position, flag);
}

int32_t WEDIT_STDCALL Sql(uint32_t* state, const char16_t* text, int32_t length, int32_t* position, int32_t* flag) {
  return wedit::pluginScanner().scanElement(state, text, length, position, flag);
}

constexpr int32_t kTabStop = 32;

int32_t CharWidth(char16_t c) { return c == u'W' ? 13 : c == u'i' ? 3 : 8; }

// A font as the view measures it, counting the characters it was asked to measure.
struct Font {
  const C_Line& line;
  int64_t measured = 0;

  int32_t Advance(char16_t c, int32_t x) const {
    return c == u'\t' ? (x / kTabStop + 1) * kTabStop : x + CharWidth(c);
  }
  int32_t operator()(int32_t start, int32_t count, int32_t x) {
    measured += count;
    int32_t end = x;
    for (int32_t i = start; i < start + count; ++i)
      end = Advance(line.Text()[i], end);
    return end - x;
  }
  // The column under x in a run drawn from x0: the first whose character's middle lies beyond x.
  int32_t Within(int32_t start, int32_t count, int32_t x0, int32_t x) {
    measured += count;
    int32_t left = x0;
    for (int32_t i = start; i < start + count; ++i) {
      int32_t right = Advance(line.Text()[i], left);
      if (x < (left + right) / 2)
        return i;
      left = right;
    }
    return start + count;
  }
};

}  // namespace

TEST(ElementGeometry, ColumnsAndXsAgreeWithMeasuringFromTheLineStart) {
  const std::u16string alphabet = u"aWi \t,'-x1";
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    std::u16string text(random() % 40, u' ');
    for (char16_t& c : text)
      c = alphabet[random() % alphabet.size()];
    std::unique_ptr<C_Line> line = C_Line::Make(text);
    ElementList elements;
    ScanLineElements(round % 2 ? Sql : BuiltIn, line->View(), 0, elements);
    Font font{*line};
    Font plain{*line};
    auto measure = [&](int32_t s, int32_t n, int32_t x) { return font(s, n, x); };
    auto within = [&](int32_t s, int32_t n, int32_t x0, int32_t x) { return font.Within(s, n, x0, x); };
    for (int32_t column = 0; column <= line->Length(); ++column)
      ASSERT_EQ(XOfColumnByElements(elements, line->Length(), column, measure), plain(0, column, 0)) << round;
    int32_t width = plain(0, line->Length(), 0);
    for (int32_t x = -5; x <= width + 10; ++x)
      ASSERT_EQ(ColumnOfXByElements(elements, line->Length(), x, measure, within),
                plain.Within(0, line->Length(), 0, x))
          << round << " x " << x;
  }
}

// Elements that do not cover the line (none yet, or a gap) place nothing.
TEST(ElementGeometry, ElementsThatDoNotCoverTheLinePlaceNothing) {
  std::unique_ptr<C_Line> line = C_Line::Make(u"abc def");
  Font font{*line};
  auto measure = [&](int32_t s, int32_t n, int32_t x) { return font(s, n, x); };
  const ElementList cases[] = {ElementList{}, ElementList{{0, 0, 3}}, ElementList{{0, 0, 3}, {0, 4, 3}},
                               ElementList{{0, 0, 3}, {0, 3, 5}}};
  for (ElementList elements : cases)
    EXPECT_EQ(XOfColumnByElements(elements, line->Length(), 2, measure), std::nullopt) << elements.size();
}

// After a keystroke in the middle of a very long line the elements behind it are moved only when
// read: every x and column there is where a fresh scan of the line puts it.
TEST(ElementGeometry, ElementsMovedByAKeystrokePlaceColumnsAsAFreshScanDoes) {
  test::ScannedLine scanned = test::LongScannedLine(Sql, u"", u"select column_1,\t'text', 42 from table_2 where x = y and ");
  std::unique_ptr<C_Line>& line = scanned.line;
  ElementList& elements = scanned.elements;
  int32_t middle = line->Length() / 2;
  line->Insert(u"\tz", 2, middle);
  ScanLineElements(Sql, line->View(), 0, elements, line->UnchangedBefore(), line->UnchangedTail());
  ElementList fresh;
  ScanLineElements(Sql, line->View(), 0, fresh);
  Font font{*line};
  auto measure = [&](int32_t s, int32_t n, int32_t x) { return font(s, n, x); };
  auto within = [&](int32_t s, int32_t n, int32_t x0, int32_t x) { return font.Within(s, n, x0, x); };
  for (int32_t column : {0, middle - 1, middle, middle + 1, middle + 2, middle + 40, line->Length() - 3, line->Length()}) {
    std::optional<int32_t> x = XOfColumnByElements(fresh, line->Length(), column, measure);
    ASSERT_TRUE(x) << column;
    EXPECT_EQ(XOfColumnByElements(elements, line->Length(), column, measure), x) << column;
    EXPECT_EQ(ColumnOfXByElements(elements, line->Length(), *x + 1, measure, within),
              ColumnOfXByElements(fresh, line->Length(), *x + 1, measure, within))
        << column;
  }
}

// The x of the caret typing in the middle of a very long line, asked for after each keystroke as
// the window does: each answer is where a fresh scan puts the column, and costs a measure of what
// the keystroke changed.
TEST(ElementGeometry, TheCaretsXAfterAKeystrokeMeasuresWhatChanged) {
  test::ScannedLine scanned = test::LongScannedLine(Sql, u"", u"select column_1, 'text', 42 from table_2 where x = y and ");
  std::unique_ptr<C_Line>& line = scanned.line;
  ElementList& elements = scanned.elements;
  Font font{*line};
  auto measure = [&](int32_t s, int32_t n, int32_t x) { return font(s, n, x); };
  int32_t caret = line->Length() / 2;
  ASSERT_TRUE(XOfColumnByElements(elements, line->Length(), line->Length(), measure));
  for (const char16_t* key : {u"z", u" ", u",", u"q"}) {
    line->Insert(key, 1, caret++);
    ScanLineElements(Sql, line->View(), 0, elements, line->UnchangedBefore(), line->UnchangedTail());
    line->SetUnchangedBefore(line->Length());
    font.measured = 0;
    std::optional<int32_t> x = XOfColumnByElements(elements, line->Length(), caret, measure);
    EXPECT_LT(font.measured, 200) << static_cast<char>(key[0]);
    ElementList fresh;
    ScanLineElements(Sql, line->View(), 0, fresh);
    EXPECT_EQ(x, XOfColumnByElements(fresh, line->Length(), caret, measure)) << static_cast<char>(key[0]);
    EXPECT_EQ(XOfColumnByElements(elements, line->Length(), line->Length(), measure),
              XOfColumnByElements(fresh, line->Length(), line->Length(), measure))
        << static_cast<char>(key[0]);
  }
}

// On a 1,000,000-character line the caret's x and the column under a click cost a measure of
// one element once the elements are measured, and after a keystroke near the end only the
// elements scanned again are measured.
TEST(ElementGeometry, AVeryLongLineIsMeasuredOnceAndThenOnlyWhereItChanged) {
  test::ScannedLine scanned = test::LongScannedLine(Sql, u"", u"select column_1,\t'text', 42 from table_2 where x = y and ");
  std::unique_ptr<C_Line>& line = scanned.line;
  ElementList& elements = scanned.elements;
  Font font{*line};
  auto measure = [&](int32_t s, int32_t n, int32_t x) { return font(s, n, x); };
  auto within = [&](int32_t s, int32_t n, int32_t x0, int32_t x) { return font.Within(s, n, x0, x); };
  int32_t end = *XOfColumnByElements(elements, line->Length(), line->Length() - 3, measure);
  EXPECT_GE(font.measured, line->Length() - 10);
  EXPECT_LT(font.measured, line->Length() + 20);
  font.measured = 0;
  EXPECT_EQ(XOfColumnByElements(elements, line->Length(), line->Length() - 3, measure), end);
  EXPECT_LT(font.measured, 20);
  font.measured = 0;
  EXPECT_EQ(ColumnOfXByElements(elements, line->Length(), end + 1, measure, within), line->Length() - 3);
  EXPECT_LT(font.measured, 20);
  line->Insert(u"z", 1, line->Length() - 10);
  ScanLineElements(Sql, line->View(), 0, elements, line->UnchangedBefore());
  font.measured = 0;
  XOfColumnByElements(elements, line->Length(), line->Length() - 9, measure);
  EXPECT_LT(font.measured, 100);
}
