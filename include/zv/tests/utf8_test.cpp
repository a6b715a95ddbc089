/*
 * Runs the UTF-8 codec over tables of bytes and UTF-16 text in both directions. Single sequences
 * are checked for length and code point, whole texts for surviving a round trip, and broken input
 * for its replacements: lone surrogates when writing, malformed bytes when reading. Failed table
 * cases print their bytes through Hex.
 */
#include "zv/utf8.h"

#include <gtest/gtest.h>

namespace {

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char shifted right would index outside the digits.
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    out += ' ';
  }
  return out;
}

TEST(Utf8, DecodeCharAnswersLengthOrInvalid) {
  struct Case {
    std::string bytes;
    int32_t used;
    char32_t code;
  };
  const Case cases[] = {
      {"A", 1, U'A'},
      {"\x7F", 1, 0x7F},
      {"\xC2\x80", 2, 0x80},
      {"\xC3\xA9", 2, U'\u00e9'},
      {"\xDF\xBF", 2, 0x7FF},
      {"\xE0\xA0\x80", 3, 0x800},
      {"\xE4\xB8\xAD", 3, U'\u4e2d'},
      {"\xED\x9F\xBF", 3, 0xD7FF},
      {"\xEE\x80\x80", 3, 0xE000},
      {"\xEF\xBF\xBF", 3, 0xFFFF},
      {"\xF0\x90\x80\x80", 4, 0x10000},
      {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"\xE4\xB8\xAD rest", 3, U'\u4e2d'},  // only the first sequence
      {"", -1, 0},
      {"\x80", -1, 0},              // continuation byte first
      {"\xC0\x80", -1, 0},          // overlong NUL
      {"\xC1\xBF", -1, 0},          // overlong
      {"\xE0\x9F\xBF", -1, 0},      // overlong
      {"\xF0\x8F\xBF\xBF", -1, 0},  // overlong
      {"\xED\xA0\x80", -1, 0},      // high surrogate
      {"\xED\xBF\xBF", -1, 0},      // low surrogate
      {"\xF4\x90\x80\x80", -1, 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80", -1, 0},
      {"\xFF", -1, 0},
      {"\xC3", -1, 0},              // cut
      {"\xF0\x9F\x98", -1, 0},      // cut
      {"\xE4\x28\xAD", -1, 0},      // not a continuation byte
  };
  for (const Case& c : cases) {
    char32_t code = 0;
    int32_t used = zv::Utf8DecodeChar(code, reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(used, c.used) << Hex(c.bytes);
    // A failed decode stores nothing, so the code point is compared only after a success.
    if (used > 0) {
      EXPECT_EQ(code, c.code) << Hex(c.bytes);
    }
    // Empty input is the one case where the two functions differ: there is no sequence to decode,
    // yet no invalid one either.
    EXPECT_EQ(zv::Utf8IsValid(c.bytes), c.used > 0 || c.bytes.empty()) << Hex(c.bytes);
  }
}

TEST(Utf8, RoundTripOfValidText) {
  const std::u16string cases[] = {
      u"", u"w_main.srw", u"Gr\u00fc\u00dfe \u20ac", u"\U0001F600", u"a\u0000b", u"\uFFFF\U0010FFFF\u07FF",
  };
  for (const std::u16string& text : cases) {
    std::string utf8 = zv::Utf8FromWide(text);
    EXPECT_TRUE(zv::Utf8IsValid(utf8)) << Hex(utf8);
    EXPECT_EQ(zv::WideFromUtf8(utf8), text) << Hex(utf8);
  }
  EXPECT_EQ(zv::Utf8FromWide(u"\u00e9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
  // The length 3 keeps the NUL and the b; a string built from the bare literal would end at the
  // NUL.
  EXPECT_EQ(zv::Utf8FromWide(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf8, LoneSurrogatesAreWrittenAsReplacement) {
  struct Case {
    std::u16string text;
    std::string utf8;
  };
  // In the third case the first D83D is followed by another high surrogate, so it is replaced
  // alone; D83D DE00 then gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  const Case cases[] = {
      {std::u16string(1, u'\xD800'), "\xEF\xBF\xBD"},
      {std::u16string(1, u'\xDC00') + u"x", "\xEF\xBF\xBDx"},
      {std::u16string(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // high, then a pair
      {std::u16string(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD"},            // pair in the wrong order
  };
  for (const Case& c : cases)
    EXPECT_EQ(zv::Utf8FromWide(c.text), c.utf8) << Hex(c.utf8);
  std::string appended = "pre";
  zv::Utf8AppendWide(appended, u"\u20ac");
  EXPECT_EQ(appended, "pre\xE2\x82\xAC");
}

TEST(Utf8, BrokenSequenceWithItsContinuationBytesBecomesOneReplacement) {
  struct Case {
    std::string utf8;
    std::u16string text;
  };
  // Some literals are split because a hex escape would otherwise swallow a following letter such
  // as b. In E4 28 AD the lead byte fails at 28, which survives as an opening parenthesis, and the
  // stray AD costs a second replacement.
  const Case cases[] = {
      {"a\xff" "b", u"a\ufffdb"},
      {"\xc3", u"\ufffd"},
      {"\xe2\x82" "x", u"\ufffdx"},
      {"\xc0\xaf", u"\ufffd"},
      {"\xed\xa0\x80", u"\ufffd"},
      {"\x80\x80\x80" "a", u"\ufffda"},
      {"\xf4\x90\x80\x80\xc3\xa9", u"\ufffd\u00e9"},
      {"\xc3\xa9\xa9\xa9", u"\u00e9\ufffd"},
      {"\xe4\x28\xad", u"\ufffd(\ufffd"},
      {"\xf0\x9f\x98", u"\ufffd"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(zv::Utf8IsValid(c.utf8)) << Hex(c.utf8);
    EXPECT_EQ(zv::WideFromUtf8(c.utf8), c.text) << Hex(c.utf8);
  }
}

TEST(Utf8, DecodeHandsOutUnitsOneByOne) {
  std::u16string units;
  zv::Utf8Decode("x\xF0\x9F\x98\x80", [&units](char16_t unit) { units += unit; });
  EXPECT_EQ(units, u"x\U0001F600");
  // One unit for x and two for the surrogate pair.
  EXPECT_EQ(units.size(), 3u);
}

TEST(Utf8, MegabyteText) {
  std::u16string text;
  for (int i = 0; i < 100000; ++i)
    text += u"line \u00e9\U0001F600\r\n";
  std::string utf8 = zv::Utf8FromWide(text);
  // Each line takes 13 bytes: 5 for "line ", 2 for the accented letter, 4 for the emoji and 2 for
  // the line end.
  EXPECT_EQ(utf8.size(), 100000u * 13);
  EXPECT_EQ(zv::WideFromUtf8(utf8), text);
}

}  // namespace
