/*
 * Feeds INI text to IniSectionScanner in blocks of chosen sizes and compares the section names it
 * collected, and checks the rule for adding .htm to a page name. The scanner keeps its state
 * between Feed calls, so the result must not depend on where the blocks are cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IniSections.h"

namespace {

// `block` counts bytes, so an odd size such as 1 or 3 splits a UTF-16 character between two Feed
// calls. The last block is shortened to what is left.
std::vector<std::u16string> scan(const std::u16string& text, std::size_t block) {
  IniSectionScanner scanner;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t count = text.size() * sizeof(char16_t);
  for (std::size_t at = 0; at < count; at += block)
    scanner.Feed(bytes + at, std::min(block, count - at));
  return scanner.Sections();
}

struct ScanCase {
  const char* name;
  std::u16string text;
  std::vector<std::u16string> sections;
};

TEST(IniSections, Table) {
  const ScanCase cases[] = {
      {"gateway's own sections left out in any case",
       u"[Web.ZV]\r\nx=1\r\n[shop]\r\n[DEFAULT]\r\n[orders]\r\n", {u"shop", u"orders"}},
      {"a [ inside a name is dropped", u"[a[b]", {u"ab"}},
      {"a ] outside a name is ignored", u"]x] [y]", {u"y"}},
      {"line ends belong to an open name", u"[a\r\nb]", {u"a\r\nb"}},
      {"an unfinished name is not listed", u"[a] [b", {u"a"}},
      {"empty file", u"", {}},
      {"web.zv lookalikes stay", u"[web.zvx][xdefault]", {u"web.zvx", u"xdefault"}},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{32768}})
      EXPECT_EQ(scan(c.text, block), c.sections) << "block " << block;
  }
}

TEST(IniSections, ANameAcrossABlockBoundaryIsWhole) {
  // 16383 blanks take 32766 bytes, leaving just two bytes of the first block for the "[".
  std::u16string text(16383, u' ');
  text += u"[boundary]";  // the name starts in the last character of the first 32768-byte block
  EXPECT_EQ(scan(text, 32768), std::vector<std::u16string>{u"boundary"});
}

TEST(IniSections, ALongNameIsCut) {
  std::u16string text = u"[" + std::u16string(100000, u'n') + u"]";
  auto sections = scan(text, 32768);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].size(), IniSectionScanner::kMaxSectionChars);
}

// A dot anywhere in the path counts, so C:\web.d\page stays as it is although its last part has
// none.
TEST(PageExtension, HtmIsAppendedOnlyToANameWithoutADot) {
  EXPECT_EQ(WithPageExtension(u"C:\\web\\page"), u"C:\\web\\page.htm");
  EXPECT_EQ(WithPageExtension(u"C:\\web.d\\page"), u"C:\\web.d\\page");
  EXPECT_EQ(WithPageExtension(u"page.html"), u"page.html");
  EXPECT_EQ(WithPageExtension(u""), u"");
}

}  // namespace
