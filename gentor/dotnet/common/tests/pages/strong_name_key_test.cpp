// The Sign page's key texts.
#include <gtest/gtest.h>

#include "common/pages/StrongNameKey.h"

namespace {

TEST(StrongNameKey, NewKeyName) {
  EXPECT_EQ(u"mykey.snk", NewKeyFileName(u"mykey"));
  // An extension of another kind is kept and ".snk" added behind it; only ".snk" itself, in any
  // letter case, is not added twice.
  EXPECT_EQ(u"mykey.txt.snk", NewKeyFileName(u"mykey.txt"));
  EXPECT_EQ(u"mykey.SNK", NewKeyFileName(u"mykey.SNK"));
  EXPECT_EQ(u".snk", NewKeyFileName(u""));
}

TEST(StrongNameKey, ToolStartedWithQuotedArguments) {
  // The folder is expected with its closing backslash, as the tool's path is joined straight onto
  // it.
  const std::u16string tool = StrongNameToolPath(u"c:\\sdk\\");
  EXPECT_EQ(u"c:\\sdk\\Bin\\NETFX 4.0 Tools\\sn.exe", tool);
  EXPECT_EQ(u"\"c:\\sdk\\Bin\\NETFX 4.0 Tools\\sn.exe\" -k \"c:\\my app\\k & b.snk\"",
            StrongNameCommandLine(tool, u"c:\\my app\\k & b.snk"));
  // A quote would end the argument early: no command at all.
  EXPECT_EQ(u"", StrongNameCommandLine(tool, u"c:\\a\" -x \"b.snk"));
  // An empty key path gives no command either, so callers can test for an empty text in both
  // cases.
  EXPECT_EQ(u"", StrongNameCommandLine(tool, u""));
}

TEST(StrongNameKey, ContainerAndNames) {
  EXPECT_EQ(u"ZV_KEY_abc", KeyContainerFor(u"abc"));
  EXPECT_EQ(u"k.pfx", KeyFileNamePart(u"c:\\keys\\k.pfx"));
  // Without a backslash there is no folder to cut off and the answer is empty, not the whole text.
  EXPECT_EQ(u"", KeyFileNamePart(u"k.pfx"));
  EXPECT_EQ(KeyFileKind::StrongNameKey, KeyFileKindOf(u"c:\\a.SNK"));
  EXPECT_EQ(KeyFileKind::Certificate, KeyFileKindOf(u"c:\\a.Pfx"));
  EXPECT_EQ(KeyFileKind::Other, KeyFileKindOf(u"c:\\a.txt"));
  // A text shorter than an extension must be handled too.
  EXPECT_EQ(KeyFileKind::Other, KeyFileKindOf(u"fx"));
}

}  // namespace
