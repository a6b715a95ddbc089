// UTF-16 at the interface, UTF-8 towards Subversion.
#include <gtest/gtest.h>

#include "../Utf16.h"

namespace {

// Checks the conversions between UTF-16 and UTF-8 and the small text helpers beside them. Valid
// text must survive both directions, and broken text must turn into U+FFFD rather than fail. The
// last test covers line ends, case and the buffer-and-length convention.
TEST(Utf16, ConversionsBothWays) {
  struct Case {
    std::u16string text;
    std::string utf8;
  } cases[] = {
    {u"", ""},
    {u"w_main.srw", "w_main.srw"},
    {u"Gr\u00fc\u00dfe \u20ac", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac"},
    {u"\U0001F600", "\xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zv::Utf8FromWide(c.text), c.utf8);
    EXPECT_EQ(zv::WideFromUtf8(c.utf8), c.text);
  }
}

TEST(Utf16, BrokenInputBecomesReplacementCharacters) {
  // A whole broken sequence yields one replacement: the three bytes of the surrogate give a single
  // U+FFFD.
  struct Case {
    std::string utf8;
    std::u16string text;
  } cases[] = {
    {"a\xff" "b", u"a\ufffdb"},
    {"\xc3", u"\ufffd"},                    // cut sequence
    {"\xe2\x82" "x", u"\ufffdx"},
    {"\xc0\xaf", u"\ufffd"},                // overlong form of '/'
    {"\xed\xa0\x80", u"\ufffd"},            // encoded surrogate
  };
  for (const Case& c : cases)
    EXPECT_EQ(zv::WideFromUtf8(c.utf8), c.text) << c.utf8;
  EXPECT_EQ(zv::Utf8FromWide(std::u16string(1, u'\xd800') + u"x"), "\xef\xbf\xbdx");
}

TEST(Utf16, LineEndsUpperCaseAndOutParameters) {
  // Only the CR directly before an LF goes, so CR CR LF keeps one CR.
  EXPECT_EQ(vcs::crlfToLf(u"a\r\nb\r\r\nc\n"), u"a\nb\r\nc\n");
  EXPECT_EQ(vcs::upperCase(u"w_main.Srw"), u"W_MAIN.SRW");
  int32_t length = -1;
  vcs::putText(u"abc", nullptr, &length);
  EXPECT_EQ(length, 3);
  // The filler shows that the terminator is written too.
  char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
  vcs::putText(u"abc", buffer, nullptr);
  EXPECT_EQ(std::u16string(buffer), u"abc");
}

}  // namespace
