/*
 * Checks case conversion of single UTF-16 units and of whole texts, in both directions. A table of
 * pairs drives the first test, and units that must come back unchanged drive the second. The third
 * converts a mixed-script string in place, lowering it first and then raising the result.
 */
#include <gtest/gtest.h>

#include "CaseMap.h"

namespace zv {
namespace {

struct CasePair {
  char16_t upper;
  char16_t lower;
};

// Pairs that map both ways.
constexpr CasePair kPairs[] = {
    {u'A', u'a'},       {u'Z', u'z'},       {0x00C0, 0x00E0}, {0x00DE, 0x00FE}, {0x0100, 0x0101},
    {0x0391, 0x03B1},   {0x0410, 0x0430},   {0x0401, 0x0451}, {0x1E00, 0x1E01}, {0xFF21, 0xFF41},
};

TEST(CaseMap, MapsPairsBothWays) {
  for (const CasePair& pair : kPairs) {
    // Shown in hex like the table, but std::hex adds no prefix: 0x0410 appears as 410.
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(pair.upper));
    EXPECT_EQ(LowerUnit(pair.upper), pair.lower);
    EXPECT_EQ(UpperUnit(pair.lower), pair.upper);
    // A unit already in the wanted case must stay as it is.
    EXPECT_EQ(LowerUnit(pair.lower), pair.lower);
    EXPECT_EQ(UpperUnit(pair.upper), pair.upper);
  }
}

TEST(CaseMap, LeavesUnitsWithoutSingleUnitMappingAlone) {
  // Digits, punctuation, a surrogate, sharp s (whose upper case is two letters), CJK.
  for (char16_t unit : {u'0', u'[', u'@', u'_', char16_t{0xD800}, char16_t{0x00DF}, char16_t{0x4E00}, char16_t{0xFFFF}}) {
    EXPECT_EQ(LowerUnit(unit), unit);
    EXPECT_EQ(UpperUnit(unit), unit);
  }
}

TEST(CaseMap, ConvertsWholeTexts) {
  std::u16string text = u"Hello, \u00C4rger \u0391\u03B2";
  LowerText(text);
  EXPECT_EQ(text, u"hello, \u00E4rger \u03B1\u03B2");
  UpperText(text);
  EXPECT_EQ(text, u"HELLO, \u00C4RGER \u0391\u0392");
}

}  // namespace
}  // namespace zv
