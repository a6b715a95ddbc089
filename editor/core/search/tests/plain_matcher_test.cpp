/*
 * Runs the forward and backward plain searches over one table, giving both the same line, pattern,
 * column and case mode. -1 stands for no match.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlainMatcher.h"

namespace zv {
namespace {

TEST(PlainMatcher, FindsForwardAndBackward) {
  struct Case {
    std::u16string line;
    std::u16string pattern;  // lowered when ignoring case
    // Forward, a match may start at this column or later; backward, it must end by it. In xabyab,
    // column 2 is inside the first ab, so backward gives -1, while column 3 gives 1.
    int32_t column;
    bool ignoreCase;
    int32_t forward;
    int32_t backward;
  };
  const Case cases[] = {
      {u"xabyab", u"ab", 0, false, 1, -1},
      {u"xabyab", u"ab", 2, false, 4, -1},
      {u"xabyab", u"ab", 3, false, 4, 1},
      {u"xabyab", u"ab", 6, false, -1, 4},
      {u"xabyab", u"ab", 9, false, -1, 4},
      {u"xAbyaB", u"ab", 0, true, 1, -1},
      {u"xAbyaB", u"ab", 6, true, -1, 4},
      {u"xAbyaB", u"ab", 0, false, -1, -1},
      {u"\u00C4x", u"\u00E4x", 0, true, 0, -1},
      {u"ab", u"abc", 0, false, -1, -1},
      {u"ab", u"abc", 2, true, -1, -1},
      {u"", u"a", 0, true, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindPlainForward(c.line, c.pattern, c.column, c.ignoreCase), c.forward) << c.column;
    EXPECT_EQ(FindPlainBackward(c.line, c.pattern, c.column, c.ignoreCase), c.backward) << c.column;
  }
}

}  // namespace
}  // namespace zv
