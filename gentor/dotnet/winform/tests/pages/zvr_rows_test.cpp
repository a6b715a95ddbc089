// Resource list files (.zvr) imported into the Resource Files page: what lies inside the target's
// folder becomes a relative row; the rest is counted for the warning.
#include <gtest/gtest.h>

#include <string>

#include "pages/ZvrRows.h"

namespace {

// Checks how the lines of a resource list are sorted into rows and refusals for a target file.
// Each case gives the list text and expects the relative rows in order and the number of refused
// lines. Some lines are neither: empty lines, library entries and the target's own folder vanish
// without being counted.
TEST(WinFrmZvrRows, Table) {
  const std::u16string target = u"C:\\proj\\shop\\shop.zvt";
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> rows;
    int refused;
  } cases[] = {
      {"relative file", u"images\\logo.bmp\r\n", {u"images\\logo.bmp"}, 0},
      {"full path inside, any case", u"c:\\PROJ\\shop\\data\\a.txt", {u"data\\a.txt"}, 0},
      {"folder keeps its backslash", u"media\\\n", {u"media\\"}, 0},
      {"another drive", u"D:\\other\\x.bmp", {}, 1},
      {"parent folder, even when it comes back inside", u"..\\shop\\x.bmp", {}, 1},
      {"library entries and empty lines skipped", u"\r\n\r\nlib.zvl(w_main)\r\nx.ini\r\n", {u"x.ini"}, 0},
      {"the folder itself", u"C:\\proj\\shop\\", {}, 0},
      {"a sibling folder sharing the prefix", u"C:\\proj\\shopping\\x.bmp", {}, 1},
      {"too long to hold", std::u16string(300, u'a'), {}, 1},
  };
  for (const Case& c : cases) {
    WinFrmZvrRows got = ZvrRowsInTarget(c.text, target);
    EXPECT_EQ(c.rows, got.Rows) << c.name;
    EXPECT_EQ(c.refused, got.Refused) << c.name;
  }
}

TEST(WinFrmZvrRows, ALargeListKeepsItsOrder) {
  // Only 26 different names occur among the 100000 lines, so the full count also shows that
  // repeated lines are kept.
  std::u16string text;
  for (int i = 0; i < 100000; ++i)
    text += u"res\\f" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".bmp\r\n";
  WinFrmZvrRows got = ZvrRowsInTarget(text, u"C:\\p\\t.zvt");
  ASSERT_EQ(100000u, got.Rows.size());
  // Index 25 gives 'a' + 25, which is 'z'; a sorted list would have 'a' here.
  EXPECT_EQ(u"res\\fz.bmp", got.Rows[25]);
  EXPECT_EQ(0, got.Refused);
}

}  // namespace
