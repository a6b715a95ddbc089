// The paths of an open-file dialog's answer.
#include <gtest/gtest.h>

#include "common/pages/ChosenFiles.h"

namespace {

using Paths = std::vector<std::u16string>;

TEST(ChosenFiles, OneOrSeveral) {
  // The lengths are passed because the texts hold zero characters: 10 for the path plus 2 at the
  // end make 12.
  EXPECT_EQ((Paths{u"c:\\js\\a.js"}), ChosenFilePaths(std::u16string(u"c:\\js\\a.js\0\0", 12)));
  EXPECT_EQ((Paths{u"c:\\js\\a.js", u"c:\\js\\b.js"}), ChosenFilePaths(std::u16string(u"c:\\js\0a.js\0b.js\0\0", 17)));
  // A root folder already ends with a backslash, and no second one is added.
  EXPECT_EQ((Paths{u"c:\\a.js", u"c:\\b.js"}), ChosenFilePaths(std::u16string(u"c:\\\0a.js\0b.js\0\0", 15)));
  EXPECT_TRUE(ChosenFilePaths(std::u16string(u"\0\0", 2)).empty());
}

}  // namespace
