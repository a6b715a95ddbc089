// Publishing's rules that need no window.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "publish/PublishRules.h"

namespace {

// The publisher takes the settings file first and the log file second. Each path has its own
// quotes, so a folder with spaces in its name stays one argument.
TEST(WinFrmPublishRules, PublisherArgumentsQuoteBothFiles) {
  // The comparison is exact, down to the leading space and the two spaces between the quoted
  // paths.
  EXPECT_EQ(" \"C:\\p\\xml1.tmp.xml\"  \"C:\\p\\log2.tmp\"", Narrow(PublisherArguments(u"C:\\p\\xml1.tmp.xml", u"C:\\p\\log2.tmp")));
}

TEST(WinFrmPublishRules, PageNames) {
  // The extension is matched without regard to case, and at least one character must stand before
  // it: "P.HTML" passes, ".htm" alone does not.
  const std::pair<const char16_t*, bool> cases[] = {{u"publish.htm", true}, {u"P.HTML", true}, {u".htm", false},
                                                    {u".html", false},     {u"a.ht", false}, {u"index.htmlx", false}};
  for (const auto& [name, ok] : cases)
    EXPECT_EQ(ok, IsPublishPageName(name)) << Narrow(name);
}

TEST(WinFrmPublishRules, PublishFolderMayNotLieInTheOutputFolder) {
  // Paths are compared by whole folder names, ignoring case and a trailing backslash. "D:\outside"
  // begins with the text "D:\out" but is a sibling folder, and an empty output path contains
  // nothing.
  struct Case {
    const char16_t* publish;
    const char16_t* output;
    bool inside;
  } cases[] = {
      {u"D:\\out", u"D:\\out", true},          {u"d:\\OUT\\", u"D:\\out", true},
      {u"D:\\out\\published", u"D:\\out", true}, {u"D:\\outside", u"D:\\out", false},
      {u"\\\\srv\\pub", u"D:\\out", false},    {u"D:\\pub", u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.inside, PublishFolderInsideOutput(c.publish, c.output)) << Narrow(c.publish);
}

TEST(WinFrmPublishRules, VersionStepsAfterASuccess) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"a", env);
  s.PublishVersion = {1, 2, 3, 4};
  EXPECT_TRUE(AdvancePublishVersion(s));
  EXPECT_EQ("1.2.3.4", Narrow(FormatVersion(s.LastPublishedVersion)));
  EXPECT_EQ("1.2.3.5", Narrow(FormatVersion(s.PublishVersion)));
  s.PublishVersionAutoIncrement = 0;
  EXPECT_TRUE(AdvancePublishVersion(s)) << "without auto-increment a new last published version marks the project";
  EXPECT_EQ("1.2.3.5", Narrow(FormatVersion(s.LastPublishedVersion)));
  EXPECT_FALSE(AdvancePublishVersion(s)) << "publishing the same version again changes nothing";
}

}  // namespace

namespace {

TEST(WinFrmPublishRules, PublisherLogLinesBecomeErrors) {
  // Both kinds of line ending split the log, and the last line needs none. The blank line and the
  // one-character "x" are dropped, while the two characters of "ok" are enough.
  EXPECT_EQ((std::vector<std::u16string>{u"Publishing started.", u"Error: upload failed.", u"ok"}),
            PublisherLogErrors(u"Publishing started.\r\nx\r\n\r\nError: upload failed.\nok"));
  EXPECT_TRUE(PublisherLogErrors(u"").empty()) << "an empty log gives no line";
  // An overlong line is cut to 1023 characters; the remaining 3977 are dropped, not carried into a
  // second entry.
  std::u16string longLine(5000, u'e');
  std::vector<std::u16string> cut = PublisherLogErrors(longLine);
  ASSERT_EQ(1u, cut.size());
  EXPECT_EQ(1023u, cut[0].size());
}

}  // namespace
