#include "Base64.h"
#include "TextConversions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    if (c.length) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST(TextConversions, WholeTextsStopAtTheFirstBadSequence) {
  size_t n = 99;
  EXPECT_EQ(Decode({0x61, 0x62, 0xC3, 0x28, 0x63, 0x64}, &n), u"ab");
  EXPECT_EQ(n, 0u);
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
  EXPECT_EQ(utf8, "a\xF0\x9F\x98\x80" "b");
  std::u16string back;
  EXPECT_EQ(LenientUtf8ToWString(utf8, back), 4u);
  EXPECT_EQ(back, text);
  // A lone surrogate travels on its own and comes back unchanged.
  const std::u16string lone = u"x\xD800y";
  ASSERT_EQ(WStringToLenientUtf8(lone, utf8), 5u);
  LenientUtf8ToWString(utf8, back);
  EXPECT_EQ(back, lone);
}

TEST(TextConversions, AnsiLatin1StandIn) {
  std::string out;
  EXPECT_EQ(WStringToAnsi(u"D:\\caf\u00e9\u20ac", out), 8u);
  EXPECT_EQ(out, "D:\\caf\xE9?");
  EXPECT_EQ(WStringToAnsi(u"", out), 0u);
}

TEST(Base64, EncodesGroupsAndPads) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {{"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {"user:", "dXNlcjo="}};
  InitBase64Tables();
  for (const Case& c : cases) {
    std::string out = "junk";
    Base64Encode(reinterpret_cast<const unsigned char*>(c.in), std::char_traits<char>::length(c.in), out);
    EXPECT_EQ(out, c.out) << c.in;
  }
}
