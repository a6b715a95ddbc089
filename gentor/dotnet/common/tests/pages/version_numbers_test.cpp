// The Version page's number check.
#include <gtest/gtest.h>

#include "common/pages/VersionNumbers.h"

namespace {

TEST(VersionNumbers, Part) {
  struct Case {
    std::u16string_view text;
    bool ok;
  };
  // A part is digits only, from 0 to 2147483647, the largest 32-bit signed number. The
  // eleven-digit case would overflow such a number if it were added up unchecked.
  const Case cases[] = {{u"0", true},           {u"12", true}, {u"2147483647", true}, {u"2147483648", false},
                        {u"-1", false},         {u"", false},  {u"1a", false},        {u" 1", false},
                        {u"99999999999", false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.ok, IsVersionPart(c.text));
  EXPECT_EQ(2147483647, VersionPartValue(u"2147483647"));
  EXPECT_EQ(0, VersionPartValue(u"0"));
}

TEST(VersionNumbers, FirstFailingGroupNamesTheMessage) {
  VersionTexts texts{{{u"1", u"0", u"0", u"0"}, {u"1", u"0", u"0", u"0"}, {u"1", u"0", u"0", u"0"}}};
  EXPECT_EQ(0, VersionRefusalMessage(texts));
  // The groups are checked in order and answer 215, 217 and 218. With groups 1 and 2 both wrong it
  // stays 217; once group 0 fails as well, 215 wins.
  texts[1][2] = u"b";
  EXPECT_EQ(217, VersionRefusalMessage(texts));
  texts[2][0] = u"-3";
  EXPECT_EQ(217, VersionRefusalMessage(texts));
  texts[0][3] = u"";
  EXPECT_EQ(215, VersionRefusalMessage(texts));
  texts[0][3] = u"4";
  texts[1][2] = u"4";
  EXPECT_EQ(218, VersionRefusalMessage(texts));
}

}  // namespace
