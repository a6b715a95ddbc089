// Choosing resource files and folders confined to a base folder: the rules without a window.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "pages/ResourceChoice.h"

namespace {

using namespace std::string_literals;

// Checks the text rules behind the file and folder choosers, with plain strings in place of
// dialogs. A filter text with commas becomes a zero-separated list closed by two zeros, with or
// without a trailing comma, while empty text stays empty. The dialog's answer is split into full
// paths, and paths are then made relative to a base folder or refused. Many inputs hold embedded
// zeros and need the s suffix, as a plain literal would be cut at the first one.
TEST(WinFrmResourceChoice, FilterListsAreDoublyTerminated) {
  struct Case {
    std::u16string text;
    std::u16string list;
  } cases[] = {
      {u"Icons,*.ico", u"Icons\0*.ico\0\0"s},
      {u"Icons,*.ico,", u"Icons\0*.ico\0\0"s},
      {u"Icons,*.ico,All,*.*", u"Icons\0*.ico\0All\0*.*\0\0"s},
      {u"", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.list, WinFrmDialogFilter(c.text)) << Narrow(c.text);
}

TEST(WinFrmResourceChoice, LongFilterIsCutWithRoomForBothTerminators) {
  for (std::size_t length : {257u, 258u, 259u, 260u, 5000u}) {
    // The text has exactly the given length. Uncut, its list would be two units longer, as the
    // comma turns into a zero and two zeros are added: 257 gives 259.
    std::u16string list = WinFrmDialogFilter(u"D," + std::u16string(length - 2, u'x'));
    ASSERT_LE(list.size(), kWinFrmPathChars) << length;
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(u"\0\0"s, list.substr(list.size() - 2)) << length;
  }
}

TEST(WinFrmResourceChoice, ChosenFilesFromTheDialogsBuffer) {
  // One file arrives as a full path; several arrive as a folder followed by bare names. The
  // joining backslash is left out when the folder already ends in one, as "C:\" does. A buffer
  // without terminators is read to its end.
  struct Case {
    std::u16string buffer;
    std::vector<std::u16string> paths;
  } cases[] = {
      {u"C:\\t\\a.ico\0\0"s, {u"C:\\t\\a.ico"}},
      {u"C:\\t\\sub\0a\0b\0c\0\0"s, {u"C:\\t\\sub\\a", u"C:\\t\\sub\\b", u"C:\\t\\sub\\c"}},
      {u"C:\\\0a.txt\0b.txt\0\0"s, {u"C:\\a.txt", u"C:\\b.txt"}},
      {u"\0\0"s, {}},
      {u""s, {}},
      {u"C:\\t\\unterminated"s, {u"C:\\t\\unterminated"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.paths, WinFrmChosenFiles(c.buffer)) << Narrow(c.buffer.substr(0, c.buffer.find(u'\0')));
}

TEST(WinFrmResourceChoice, OverlongChosenPathsAreLeftOut) {
  // The folder has 253 units. With a backslash and "short" that makes 259, which is kept; the 23
  // units of the other name make 277, and only that path is dropped.
  std::u16string folder = u"C:\\" + std::u16string(250, u'f');
  auto paths = WinFrmChosenFiles(folder + u"\0short\0a-name-that-is-too-long\0\0"s);
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(folder + u"\\short", paths[0]);
}

TEST(WinFrmResourceChoice, ResultsAreRelativeToTheBaseFolder) {
  // Case is ignored when comparing, but the result keeps the path's own spelling. An empty base
  // confines nothing and returns the path whole, and the base folder itself has no relative form.
  struct Case {
    const char16_t* path;
    const char16_t* base;
    std::optional<std::u16string> relative;
  } cases[] = {
      {u"C:\\t\\sub\\a", u"C:\\t", u"sub\\a"},
      {u"C:\\t\\sub\\a", u"C:\\t\\", u"sub\\a"},
      {u"c:\\T\\Sub", u"C:\\t", u"Sub"},
      {u"C:\\t\\a", u"", u"C:\\t\\a"},
      {u"C:\\tx\\a", u"C:\\t", std::nullopt},
      {u"C:\\t", u"C:\\t", std::nullopt},
      {u"C:\\t\\", u"C:\\t", std::nullopt},
      {u"D:\\other\\a", u"C:\\t", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.relative, WinFrmRelativeToBase(c.path, c.base)) << Narrow(c.path) << " in " << Narrow(c.base);
}

TEST(WinFrmResourceChoice, DialogFolderMustLieInTheBaseFolder) {
  // Here the base folder itself is accepted, unlike in the relative path rule.
  struct Case {
    const char16_t* current;
    const char16_t* base;
    bool allowed;
  } cases[] = {
      {u"C:\\t", u"C:\\t", true},          {u"C:\\t\\", u"C:\\t", true},     {u"c:\\T\\sub", u"C:\\t\\", true},
      {u"C:\\", u"C:\\t", false},          {u"C:\\tx", u"C:\\t", false},     {u"D:\\t", u"C:\\t", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.allowed, WinFrmFolderInsideBase(c.current, c.base)) << Narrow(c.current) << " in " << Narrow(c.base);
}

TEST(WinFrmResourceChoice, BaseFolderLosesOneTrailingBackslash) {
  EXPECT_EQ(u"C:\\t", WinFrmTrimmedBaseFolder(u"C:\\t\\"));
  EXPECT_EQ(u"C:\\t\\", WinFrmTrimmedBaseFolder(u"C:\\t\\\\"));
  EXPECT_EQ(u"C:\\t", WinFrmTrimmedBaseFolder(u"C:\\t"));
  EXPECT_EQ(kWinFrmPathChars - 1, WinFrmTrimmedBaseFolder(std::u16string(400, u'x')).size());
}

}  // namespace

namespace {

TEST(WinFrmResourceChoice, FolderChooserConfirmsOnlyOtherDriveFolders) {
  // The base folder and the second folder are refused whatever their case or trailing backslash.
  // The path must also start with a drive letter and colon, so a share, "C" and "1:\x" fail while
  // a bare "D:" passes.
  struct Row {
    const char16_t* path;
    const char16_t* second;
    bool selectable;
  } rows[] = {
      {u"C:\\proj\\shop\\images", u"", true},  {u"C:\\proj\\shop", u"", false},   {u"c:\\PROJ\\shop\\", u"", false},
      {u"C:\\proj\\shop\\images", u"C:\\proj\\shop\\images\\", false},
      {u"\\\\server\\share", u"", false},      {u"C", u"", false},               {u"1:\\x", u"", false},
      {u"D:", u"", true},
  };
  for (const Row& r : rows) {
    std::u16string path(r.path);
    EXPECT_EQ(r.selectable, WinFrmResourceFolderSelectable(r.path, u"C:\\proj\\shop", r.second))
        << std::string(path.begin(), path.end());
  }
}

}  // namespace
