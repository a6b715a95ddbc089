// Reading the resource paths a ZVR file lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pages/ZvrImport.h"

namespace {

using Paths = std::vector<std::u16string>;

TEST(ZvrImport, RelativeFullAndLibraryLines) {
  const std::u16string base = ZvrBaseFolder(u"c:\\work\\shop\\shop.zvt");
  EXPECT_EQ(u"c:\\work\\shop\\", base);
  EXPECT_EQ((Paths{u"c:\\work\\shop\\images\\logo.gif", u"c:\\shared\\styles\\"}),
            ZvrResourcePaths(u"images\\logo.gif\r\nc:\\shared\\styles\\\r\napp.zvl(w_main)\r\n", base));
}

TEST(ZvrImport, LineEndsAndEmptyLines) {
  EXPECT_EQ((Paths{u"b\\x", u"b\\y", u"b\\z"}), ZvrResourcePaths(u"\r\n\nx\ry\n\n\r\nz", u"b\\"));
  EXPECT_TRUE(ZvrResourcePaths(u"", u"b\\").empty());
  // A line of nothing but blanks and tabs names nothing either; a name with blanks stays whole.
  EXPECT_EQ((Paths{u"b\\ x y "}), ZvrResourcePaths(u"\t\r\n  \r\n \t \n x y \r\n\t\t", u"b\\"));
  EXPECT_EQ(u"", ZvrBaseFolder(u"noslash"));
}

TEST(ZvrImport, LongLinesAreCut) {
  const std::u16string line(400, u'p');
  const Paths paths = ZvrResourcePaths(line, u"c:\\");
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(259u, paths[0].size());
}

TEST(ZvrImport, ManyLines) {
  std::u16string text;
  for (int i = 0; i < 100000; ++i) {
    text += u'f';
    text += static_cast<char16_t>(u'a' + i % 26);
    text += u"\r\n";
  }
  EXPECT_EQ(100000u, ZvrResourcePaths(text, u"c:\\").size());
}

TEST(ZvrImport, Extension) {
  struct Case {
    std::u16string_view name;
    bool ok;
  };
  const Case cases[] = {{u"a.zvr", true}, {u"A.ZVR", true}, {u".zvr", true}, {u"zvr", false}, {u"a.zvrx", false}, {u"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.ok, HasZvrExtension(c.name));
}

}  // namespace

namespace {

// A batch merged into a list: new paths once each, in batch order; the entries the list held
// already (in any ASCII letter case) selected, each once, in list order.
TEST(ZvrImport, MergeIntoTheList) {
  const Paths listed = {u"c:\\a\\x.gif", u"c:\\a\\styles\\", u"c:\\a\\y.gif"};
  const Paths batch = {u"c:\\a\\new.gif", u"C:\\A\\Y.GIF", u"c:\\a\\NEW.gif", u"c:\\a\\x.gif", u"c:\\a\\y.gif",
                       u"c:\\a\\ÄÖ.gif", u"c:\\a\\äö.gif"};
  const ZvrListMerge merge = MergeIntoList(listed, batch);
  EXPECT_EQ((Paths{u"c:\\a\\new.gif", u"c:\\a\\ÄÖ.gif", u"c:\\a\\äö.gif"}), merge.Added)
      << "letters beyond ASCII are compared as they are";
  EXPECT_EQ((std::vector<size_t>{0, 2}), merge.Selected);
  EXPECT_TRUE(MergeIntoList({}, {}).Added.empty());
}

}  // namespace
