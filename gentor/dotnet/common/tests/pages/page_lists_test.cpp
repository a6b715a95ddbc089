// The file list pages' order and the Post-build page's list rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pages/PageText.h"
#include "common/pages/PathListOrder.h"
#include "common/pages/PostBuildLines.h"

namespace {

using List = std::vector<std::u16string>;

TEST(PathListOrder, FoldersStayAboveFiles) {
  // "img" moves in front of one.gif, two.gif goes to the end, and "css" lands at index 1, behind
  // the folder already there and before the first file. Within each kind the order of adding is
  // kept.
  List list;
  EXPECT_TRUE(InsertPath(list, u"c:\\a\\one.gif"));
  EXPECT_TRUE(InsertPath(list, u"c:\\img\\"));
  EXPECT_TRUE(InsertPath(list, u"c:\\b\\two.gif"));
  EXPECT_TRUE(InsertPath(list, u"c:\\css\\"));
  EXPECT_EQ((List{u"c:\\img\\", u"c:\\css\\", u"c:\\a\\one.gif", u"c:\\b\\two.gif"}), list);
  // Folders only: a new folder goes at the end.
  List folders{u"c:\\x\\"};
  EXPECT_EQ(1, PathInsertPosition(folders, u"c:\\y\\"));
}

TEST(PathListOrder, NoPathTwiceIgnoringCase) {
  // The first spelling stays in the list: a path differing only in letter case is refused and does
  // not replace it. FindPathIndex finds it under either spelling and answers -1 when there is
  // none.
  List list{u"C:\\Img\\", u"c:\\a\\One.gif"};
  EXPECT_FALSE(InsertPath(list, u"c:\\img\\"));
  EXPECT_FALSE(InsertPath(list, u"C:\\A\\ONE.GIF"));
  EXPECT_EQ(2u, list.size());
  EXPECT_EQ(1, FindPathIndex(list, u"c:\\A\\one.gif"));
  EXPECT_EQ(-1, FindPathIndex({}, u"x"));
}

TEST(PageText, TrimBlanks) {
  struct Case {
    std::u16string_view in, out;
  };
  // Only blanks are cut, so "\tx " loses its last character but keeps the tab. A text of nothing
  // but blanks becomes empty.
  const Case cases[] = {{u"  shop  ", u"shop"}, {u"   ", u""}, {u"", u""}, {u"a b", u"a b"}, {u"\tx ", u"\tx"}};
  for (const Case& c : cases) {
    std::u16string text(c.in);
    TrimBlanks(text);
    EXPECT_EQ(c.out, text);
  }
}

TEST(PostBuildLines, EmptyEntriesAreNotStored) {
  // An empty line would end the stored list; the lines after it must survive.
  const List entries{u"copy a b", u"", u"  ", u" echo done "};
  // Blanks decide only whether an entry is dropped; an entry that is kept is stored with its own
  // blanks untouched.
  EXPECT_EQ((List{u"copy a b", u" echo done "}), StoredPostBuildLines(entries));
}

TEST(PostBuildLines, Buttons) {
  struct Case {
    int selected, first, count;
    bool del, up, down;
  };
  const Case cases[] = {
      {0, -1, 3, false, false, false}, {1, 0, 3, true, false, true}, {1, 2, 3, true, true, false},
      {1, 1, 3, true, true, true},     {1, 0, 1, true, false, false},
  };
  for (const Case& c : cases) {
    const PostBuildButtons b = PostBuildButtonState(c.selected, c.first, c.count);
    EXPECT_EQ(c.del, b.DeleteAndEdit);
    EXPECT_EQ(c.up, b.MoveUp);
    EXPECT_EQ(c.down, b.MoveDown);
  }
}

TEST(PostBuildLines, Move) {
  List list{u"a", u"b", u"c"};
  // The answer is the line's index after the move. At either end it is the old index and the list
  // stays as it was.
  EXPECT_EQ(0, MovePostBuildLine(list, 1, -1));
  EXPECT_EQ((List{u"b", u"a", u"c"}), list);
  EXPECT_EQ(0, MovePostBuildLine(list, 0, -1));
  EXPECT_EQ(2, MovePostBuildLine(list, 2, +1));
  EXPECT_EQ((List{u"b", u"a", u"c"}), list);
}

}  // namespace
