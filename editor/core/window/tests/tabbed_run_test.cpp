// Runs of a line measured with a tab width given by the caller, as the view measures, draws and
// prints them, with a fixed-pitch font of 10 pixels a character and a tab unit of 10 pixels.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ElementGeometry.h"
#include "TabbedRun.h"
#include "text/C_Line.h"

using namespace zv;

namespace {

constexpr int32_t kCharWidth = 10;

int32_t TextWidth(const char16_t*, int32_t count) { return count * kCharWidth; }

void CharEnds(const char16_t*, int32_t count, std::vector<int32_t>& ends) {
  for (int32_t k = 0; k < count; ++k)
    ends[static_cast<size_t>(k)] = (k + 1) * kCharWidth;
}

int32_t Stop(int32_t tabWidth) { return TabStopPixels(TabUnitPixels(100, kCharWidth, kCharWidth), tabWidth); }

int32_t Width(const std::u16string& text, int32_t x0, int32_t tabWidth) {
  return RunWidth(text.data(), static_cast<int32_t>(text.size()), x0, Stop(tabWidth), TextWidth);
}

int32_t ColumnUnder(const std::u16string& text, int32_t x, int32_t tabWidth) {
  return ColumnInRun(text.data(), static_cast<int32_t>(text.size()), 0, x, Stop(tabWidth), TextWidth, CharEnds);
}

}  // namespace

TEST(TabbedRun, TabUnitFollowsTheScaleAndNeverOverflows) {
  struct Case {
    int32_t scale, average, widest, unit;
  } const cases[] = {
      {100, 8, 12, 8},   {50, 8, 12, 4},  {-100, 8, 12, 12}, {-50, 8, 12, 6},
      {1, 8, 12, 1},     {0, 8, 12, 1},   {250, 7, 9, 17},
      {INT_MAX, 8, 12, kWidestTabStop}, {INT_MIN, 8, 12, kWidestTabStop},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TabUnitPixels(c.scale, c.average, c.widest), c.unit) << c.scale;
}

// A stop is the unit times the tab width; a host's huge width gives the widest stop, never zero.
TEST(TabbedRun, TabStopIsTheUnitTimesTheWidthWithinBounds) {
  struct Case {
    int32_t unit, tabWidth, stop;
  } const cases[] = {
      {8, 4, 32}, {8, 8, 64}, {1, 1, 1}, {8, 1 << 29, kWidestTabStop}, {8, INT_MAX, kWidestTabStop},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TabStopPixels(c.unit, c.tabWidth), c.stop) << c.tabWidth;
}

// Tab stops count from the line's origin, not from the run's start, and a tab standing on a stop
// goes on to the next one.
TEST(TabbedRun, RunWidthDependsOnTheTabWidthGiven) {
  struct Case {
    const char16_t* text;
    int32_t x0, tabWidth, width;
  } const cases[] = {
      {u"", 0, 4, 0},          {u"abc", 0, 4, 30},      {u"a\tb", 0, 4, 50},     {u"a\tb", 0, 8, 90},
      {u"a\tb", 0, 1, 30},     {u"\tb", 30, 4, 20},     {u"\tb", 30, 8, 60},     {u"\t\t", 0, 2, 40},
      {u"abcd\tx", 0, 4, 90},  {u"abcd\tx", 0, 8, 90},  {u"abcdefgh\t", 0, 8, 160},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Width(c.text, c.x0, c.tabWidth), c.width) << std::u16string(c.text).size() << " tab " << c.tabWidth;
}

// The column under x: the first character (or tab) whose middle lies beyond x.
TEST(TabbedRun, ColumnUnderXDependsOnTheTabWidthGiven) {
  struct Case {
    int32_t x, tabWidth, column;
  } const cases[] = {
      {-3, 4, 0}, {4, 4, 0},  {6, 4, 1},  {24, 4, 1}, {26, 4, 2}, {44, 4, 2},  {46, 4, 3}, {500, 4, 3},
      {6, 8, 1},  {44, 8, 1}, {46, 8, 2}, {84, 8, 2}, {86, 8, 3}, {10, 1, 1},  {16, 1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColumnUnder(u"a\tb", c.x, c.tabWidth), c.column) << "x " << c.x << " tab " << c.tabWidth;
}

// Measuring a line by its elements agrees with measuring it whole at each tab width, and after the
// widths are forgotten a new tab width gives new positions.
TEST(TabbedRun, ElementWidthsFollowTheTabWidthOnceForgotten) {
  std::unique_ptr<C_Line> line = C_Line::Make(u"ab\tcd\t\tef");
  ElementList elements{{0, 0, 2}, {0, 2, 1}, {0, 3, 2}, {0, 5, 2}, {0, 7, 2}};
  for (int32_t tabWidth : {4, 8, 3}) {
    elements.ForgetWidthsFrom(0);  // what the view's tab scale and the window's tab width messages do
    int32_t stop = Stop(tabWidth);
    auto measure = [&](int32_t start, int32_t count, int32_t x) {
      return RunWidth(line->Text() + start, count, x, stop, TextWidth);
    };
    for (int32_t column = 0; column <= line->Length(); ++column)
      EXPECT_EQ(XOfColumnByElements(elements, line->Length(), column, measure), measure(0, column, 0))
          << "tab " << tabWidth << " column " << column;
  }
}

// A line changed since its last scan keeps elements that may reach beyond its text: those are not
// measured (the measure would read past the line), and no column is placed by them.
TEST(TabbedRun, ElementsReachingBeyondTheLineAreNotMeasured) {
  std::unique_ptr<C_Line> line = C_Line::Make(u"abfghij");  // "cde" deleted since the scan
  const ElementList cases[] = {
      ElementList{{0, 0, 3}, {0, 3, 7}},  // covered the ten characters before
      ElementList{{0, 0, 10}},
      ElementList{{0, 0, 3}, {0, 3, -1}},
      ElementList{{0, 0, 3}, {0, 3, 2}, {0, 5, 5}},
  };
  for (ElementList elements : cases) {
    auto measure = [&](int32_t start, int32_t count, int32_t x) {
      EXPECT_GE(count, 0);
      EXPECT_LE(start + count, line->Length());
      return RunWidth(line->Text() + start, count, x, Stop(8), TextWidth);
    };
    EXPECT_FALSE(MeasureElementWidths(elements, line->Length(), measure));
    EXPECT_EQ(XOfColumnByElements(elements, line->Length(), 5, measure), std::nullopt);
    for (size_t i = 0; i < elements.size(); ++i) {
      if (elements[i].length < 0 || elements.End(i) > line->Length()) {
        EXPECT_EQ(elements[i].width, -1);
      }
    }
  }
}
