#include <gtest/gtest.h>

#include <string>

#include "WholeWord.h"
#include "text/EditOwner.h"

namespace zv {
namespace {

TEST(WholeWord, ClassifiesUnits) {
  struct Case {
    char16_t unit;
    int32_t expected;
  };
  const Case cases[] = {{u'a', 1}, {u'Z', 1}, {u'7', 1}, {u'_', 1}, {u'\t', 2}, {u'\n', 2}, {u'\v', 2},
                        {u'\f', 2}, {u'\r', 2}, {u' ', 2}, {0, 4},    {u'+', 3}, {u'\u00E9', 3}, {u'\u00A0', 3}};
  for (const auto& c : cases) EXPECT_EQ(SearchWordClass(c.unit, nullptr), c.expected) << int(c.unit);
  EditOwner owner;
  EXPECT_EQ(SearchWordClass(u'\u0416', &owner), 1);  // Cyrillic letter: the platform says alphanumeric
  EXPECT_EQ(SearchWordClass(u'\u0416', nullptr), 3);
  EXPECT_EQ(SearchWordClass(u'\u2014', &owner), 3);  // em dash
}

TEST(WholeWord, TestsBothEnds) {
  struct Case {
    std::u16string line;
    int32_t start;
    int32_t end;
    bool expected;
  };
  const Case cases[] = {
      {u"ab_ab ab", 0, 2, false}, {u"ab_ab ab", 3, 5, false}, {u"ab_ab ab", 6, 8, true},
      {u"(ab)", 1, 3, true},      {u"a+=b", 1, 3, true},     {u"a+=b", 1, 2, false},
      {u"x ab", 2, 4, true},      {std::u16string(u"ab\0c", 4), 0, 2, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWholeWord(c.line, c.start, c.end, nullptr), c.expected) << c.start;
}

}  // namespace
}  // namespace zv
