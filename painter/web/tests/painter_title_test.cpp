/*
 * Pins down how a painter's title is put together, which file name Save As arrives at and what it
 * does next, using plain calls with no window or dialog.
 */
#include <gtest/gtest.h>

#include "PainterTitle.h"
#include "SaveAsName.h"

namespace {

constexpr TitleTexts kTexts = {u"%s (%s) - %s", u"%s * (%s) - %s", u"(Untitled)"};

TEST(PainterTitle, NameDescriptionCaptionAndTheModifiedMark) {
  EXPECT_EQ(PainterTitle(kTexts, u"", u"HTML Document", u"Source", false), u"(Untitled) (HTML Document) - Source");
  EXPECT_EQ(PainterTitle(kTexts, u"", u"HTML Document", u"Source", true), u"(Untitled) * (HTML Document) - Source");
  // A %s inside the file name has to come out as text, so the name is never read as a format.
  // Empty parts still leave their brackets and dash.
  EXPECT_EQ(PainterTitle(kTexts, u"C:\\a%s.htm", u"", u"", false), u"C:\\a%s.htm () - ");
  EXPECT_EQ(PainterTitle(kTexts, std::u16string(500, u'n'), u"d", u"c", false).size(), kMaxTitleChars);
}

TEST(SaveAs, TheDefaultExtensionIsAppendedOnlyWhenTheDialogReportedNone) {
  EXPECT_EQ(SaveAsName(u"C:\\web\\page", false, u".htm"), u"C:\\web\\page.htm");
  EXPECT_EQ(SaveAsName(u"C:\\web\\page", false, u"htm"), u"C:\\web\\pagehtm");  // appended as it comes
  EXPECT_EQ(SaveAsName(u"C:\\web\\page.css", true, u".htm"), u"C:\\web\\page.css");
  // The result stops at 259 characters: 258 plus the four of ".htm" would be 262, so just the dot
  // still fits.
  EXPECT_EQ(SaveAsName(std::u16string(258, u'n'), false, u".htm"), std::u16string(258, u'n') + u".");
}

TEST(SaveAs, Steps) {
  struct Case {
    bool appended, exists;
    std::u16string_view name, current;
    SaveAsStep step;
  };
  const Case cases[] = {
      {true, true, u"C:\\b.htm", u"", SaveAsStep::AskOverwrite},
      {true, false, u"C:\\b.htm", u"", SaveAsStep::SaveUnderName},
      {false, true, u"C:\\b.htm", u"", SaveAsStep::SaveUnderName},  // the dialog asked already
      {false, true, u"C:\\WEB\\\u00C4.HTM", u"c:\\web\\\u00E4.htm", SaveAsStep::SaveInPlace},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextSaveAsStep(c.appended, c.exists, c.name, c.current), c.step);
}

}  // namespace
