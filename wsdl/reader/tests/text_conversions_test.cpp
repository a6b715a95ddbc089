/*
 * Exercises the conversions between lenient UTF-8, UTF-16 and one-byte text, and then the Base64
 * encoder. Lenient means here that a lone surrogate passes both ways as a three-byte sequence,
 * while an overlong form, a stray continuation byte or a value above U+10FFFF ends the text. The
 * tests go from single characters to whole texts, and then to the prefix check that must pass
 * before the checked decoder may run. They share no data, so each can run alone.
 */
#include "Base64.h"
#include "TextConversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hands back both results of the conversion, because they differ on bad input: the text keeps what
// came before the fault, while the returned count drops to 0.
std::u16string Decode(const std::vector<unsigned char>& bytes, size_t* result = nullptr) {
  std::u16string out;
  size_t n = LenientUtf8BytesToWString(bytes.data(), bytes.size(), out);
  if (result)
    *result = n;
  return out;
}

}  // namespace

TEST(TextConversions, EncodesOneUnit) {
  struct Case { char32_t value; std::vector<unsigned char> bytes; };
  const Case cases[] = {
      {0x41, {0x41}},
      {0xE9, {0xC3, 0xA9}},
      {0x20AC, {0xE2, 0x82, 0xAC}},
      {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
  };
  for (const Case& c : cases) {
    unsigned char out[6];
    int n = EncodeLenientUtf8Char(out, c.value);
    // Only the first n bytes are compared, since the rest of out is never initialized. For 0x20AC
    // the bits split as 0010, 000010, 101100, which gives E2 82 AC.
    EXPECT_EQ(std::vector<unsigned char>(out, out + n), c.bytes) << std::hex << c.value;
  }
}

TEST(TextConversions, DecodesAndRejects) {
  struct Case { std::vector<unsigned char> bytes; int length; char32_t value; };
  const Case cases[] = {
      {{0x41}, 1, 0x41},
      {{0xC3, 0xA9}, 2, 0xE9},
      {{0xE2, 0x82, 0xAC}, 3, 0x20AC},
      {{0xF0, 0x9F, 0x98, 0x80}, 4, 0x1F600},
      {{0x00}, 1, 0},
      {{0xC0, 0x80}, 0, 0},        // overlong zero
      {{0x80}, 0, 0},              // lone continuation byte
      {{0xFE}, 0, 0},
      {{0xE2, 0x82}, 0, 0},        // would run past the end
      {{0xC3, 0x28}, 0, 0},        // no continuation byte
  };
  for (const Case& c : cases) {
    char32_t value = 0;
    EXPECT_EQ(DecodeLenientUtf8Char(value, c.bytes.data(), c.bytes.size()), c.length);
    // A length of 0 means rejected, so the value is compared only on success. The byte 0x00 shows
    // why the length decides: it is a valid character with value 0 and length 1.
    if (c.length) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST(TextConversions, WholeTextsStopAtTheFirstBadSequence) {
  // Starts at a value no call here returns, so that the first 0 must have been written by the
  // conversion.
  size_t n = 99;
  EXPECT_EQ(Decode({0x61, 0x62, 0xC3, 0x28, 0x63, 0x64}, &n), u"ab");
  EXPECT_EQ(n, 0u);
  // Empty input also gives 0, so the count alone cannot tell an empty text from a broken one.
  EXPECT_EQ(Decode({}, &n), u"");
  EXPECT_EQ(n, 0u);
  // Code points beyond UTF-16 stop the text like any invalid sequence.
  EXPECT_EQ(Decode({0x61, 0xF4, 0x90, 0x80, 0x80}, &n), u"a");
  EXPECT_EQ(n, 0u);
}

TEST(TextConversions, SurrogatePairsBothWays) {
  const std::u16string text = u"a\U0001F600b";
  std::string utf8;
  EXPECT_EQ(WStringToLenientUtf8(text, utf8), 6u);
  // The literal is split because b is a hex digit and would otherwise be read as part of the \x80
  // escape.
  EXPECT_EQ(utf8, "a\xF0\x9F\x98\x80" "b");
  std::u16string back;
  // Counts UTF-16 units, not characters: 1 for a, 2 for the pair and 1 for b. The UTF-8 count
  // above is in bytes, 1 + 4 + 1 = 6.
  EXPECT_EQ(LenientUtf8ToWString(utf8, back), 4u);
  EXPECT_EQ(back, text);
  // A lone surrogate travels on its own and comes back unchanged.
  const std::u16string lone = u"x\xD800y";
  ASSERT_EQ(WStringToLenientUtf8(lone, utf8), 5u);
  // Both strings still hold the previous text here, so the comparison also shows that the
  // conversions replace their output.
  LenientUtf8ToWString(utf8, back);
  EXPECT_EQ(back, lone);
}

TEST(TextConversions, ValidPrefixEndsBeforeTheFirstBadSequence) {
  // The expected value counts bytes: a, the three bytes of U+20AC and b make 5, and the cut
  // sequence after them is left out.
  struct Case { std::vector<unsigned char> bytes; size_t valid; };
  const Case cases[] = {
      {{}, 0},
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'}, 10},
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0xC3, 0xA9}, 11},
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0xC3}, 9},           // cut inside a sequence
      {{'a', 0xE2, 0x82, 0xAC, 'b', 0xE2, 0x82}, 5},
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 0xF0, 0x9F, 0x98, 0x80, 'x'}, 12},
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x80, 'x'}, 8},          // lone continuation byte
      {{'a', 0xF4, 0x90, 0x80, 0x80}, 1},                                 // beyond U+10FFFF
      {{'a', 0xC0, 0x80}, 1},                                             // overlong
      {{0xED, 0xA0, 0x80, 'z'}, 4},                                       // a lone surrogate is kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(LenientUtf8ValidPrefix(c.bytes.data(), c.bytes.size()), c.valid) << c.bytes.size();
}

TEST(TextConversions, CheckedDecodingMatchesTheDecoder) {
  // Every length of sequence, around the eight-byte steps of the prefix check.
  std::string text;
  const char* pieces[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xB0\x80", "bcdefgh"};
  for (int i = 0; i < 200; ++i)
    text += pieces[(i * 7 + i / 3) % 6];
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // AppendCheckedLenientUtf8 is meant for bytes that have passed this check, so the test stops
  // here if any part of the text is refused.
  ASSERT_EQ(LenientUtf8ValidPrefix(bytes, text.size()), text.size());
  // The leading x must survive, because this function appends where LenientUtf8ToWString replaces.
  std::u16string checked = u"x";
  AppendCheckedLenientUtf8(bytes, text.size(), checked);
  std::u16string decoded;
  ASSERT_GT(LenientUtf8ToWString(text, decoded), 0u);
  EXPECT_EQ(checked, u"x" + decoded);
}

TEST(TextConversions, Utf16BytesInBothOrders) {
  // "a", U+00E9, a surrogate pair, a lone high surrogate, "b", and an odd last byte left out.
  const std::vector<unsigned char> little = {'a', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xD8, 'b', 0, 'c'};
  std::vector<unsigned char> big;
  // Swaps each pair of bytes. The bound i + 1 < size skips the odd thirteenth byte, so big holds
  // 12 bytes and only the little-endian call meets a half unit.
  for (size_t i = 0; i + 1 < little.size(); i += 2) {
    big.push_back(little[i + 1]);
    big.push_back(little[i]);
  }
  const std::string expected = "a\xC3\xA9\xF0\x9F\x98\x80\xED\xA0\x80" "b";
  std::string out = "junk";
  EXPECT_EQ(Utf16BytesToLenientUtf8(little.data(), little.size(), true, out), expected.size());
  EXPECT_EQ(out, expected);
  EXPECT_EQ(Utf16BytesToLenientUtf8(big.data(), big.size(), false, out), expected.size());
  EXPECT_EQ(out, expected);
}

TEST(TextConversions, EncodingAroundRunsOfAscii) {
  // ASCII runs of every length around the four-unit steps, between characters of every size.
  const struct { std::u16string units; std::string bytes; } pieces[] = {
      {u"\u00E9", "\xC3\xA9"}, {u"\u20AC", "\xE2\x82\xAC"}, {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string(1, char16_t(0xDC00)), "\xED\xB0\x80"}, {std::u16string(1, char16_t(0x7F)), "\x7F"},
  };
  std::u16string text;
  std::string expected;
  // Runs of 0 to 9 letters alternate with the five pieces. 0x7F is still ASCII and joins its
  // neighbours: round 4 gives 4 + 1 + 5 = 10 such units in a row. Letters always stand before the
  // lone 0xDC00, so it cannot pair up with an earlier unit.
  for (int i = 0; i < 60; ++i) {
    const std::string run = std::string("abcdefghi").substr(0, static_cast<size_t>(i % 10));
    text += std::u16string(run.begin(), run.end());
    expected += run;
    text += pieces[i % 5].units;
    expected += pieces[i % 5].bytes;
  }
  std::string out;
  EXPECT_EQ(WStringToLenientUtf8(text, out), expected.size());
  EXPECT_EQ(out, expected);
  for (bool little : {true, false}) {
    std::vector<unsigned char> bytes;
    for (char16_t unit : text) {
      const unsigned char low = static_cast<unsigned char>(unit & 0xFF), high = static_cast<unsigned char>(unit >> 8);
      bytes.push_back(little ? low : high);
      bytes.push_back(little ? high : low);
    }
    EXPECT_EQ(Utf16BytesToLenientUtf8(bytes.data(), bytes.size(), little, out), expected.size());
    EXPECT_EQ(out, expected) << little;
  }
}

TEST(TextConversions, AnsiLatin1StandIn) {
  std::string out;
  // Each of the eight units gives one byte: U+00E9 fits as 0xE9, while U+20AC does not and becomes
  // a question mark that still counts.
  EXPECT_EQ(WStringToAnsi(u"D:\\caf\u00e9\u20ac", out), 8u);
  EXPECT_EQ(out, "D:\\caf\xE9?");
  EXPECT_EQ(WStringToAnsi(u"", out), 0u);
}

TEST(Base64, EncodesGroupsAndPads) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {{"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {"user:", "dXNlcjo="}};
  // Has to come before the first Base64Encode call.
  InitBase64Tables();
  for (const Case& c : cases) {
    // The old content must be gone afterwards, even for empty input. As an example, "ab" is 011000
    // 010110 0010, padded with two zero bits to the indexes 24, 22 and 8, hence YWI and one equals
    // sign.
    std::string out = "junk";
    Base64Encode(reinterpret_cast<const unsigned char*>(c.in), std::char_traits<char>::length(c.in), out);
    EXPECT_EQ(out, c.out) << c.in;
  }
}
