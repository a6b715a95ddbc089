// The record of the last deployment: written from the settings and the files' times, read back.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "record/WinFrmDeployedInfo.h"
#include "settings/WinFrmProjectSettings.h"

namespace {

// Three times that differ in every compared part, so a time stored with the wrong file or in the
// wrong field shows up.
constexpr ZVSystemTime kDeployed{2026, 12, 0, 17, 9, 30, 5, 0};
constexpr ZVSystemTime kLibrary{2025, 1, 0, 2, 3, 4, 5, 0};
constexpr ZVSystemTime kFolder{2024, 6, 0, 7, 8, 9, 10, 0};

// Compares six of the eight values, from Year down to Second; the other two play no part in these
// tests.
bool sameTime(const ZVSystemTime& a, const ZVSystemTime& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour && a.Minute == b.Minute &&
         a.Second == b.Second;
}

TEST(WinFrmDeployedInfo, RoundTripKeepsNamesFlagsTimesAndLists) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\shop\\", u"shop", env);
  s.FullBuild = 1;
  // Comes back as 0 below, while FullBuild with its 1 comes back as 1.
  s.EnableDebugSymbol = 2;  // only 1 is "true"
  // A folder entry with a recorded time and a file without one. The file stays in the list all the
  // same, so the count below is 2.
  s.ResourceFiles = {{u"res\\", 1, 0}, {u"gone.txt", 0, 0}};
  s.ZVLibraryFiles = {u"C:\\p\\shop\\shop.zvl"};
  s.AssemblyVersion = {1, 0, 0, 7};
  s.StrongnameKeyfile = u"key.snk";
  env.WriteTimes[u"C:\\p\\shop\\shop.zvl"] = kLibrary;
  // Entries are looked up by the target folder plus the stored name, here with the folder's
  // trailing backslash.
  env.WriteTimes[u"C:\\p\\shop\\res\\"] = kFolder;
  // The target libraries come from this list, not from the settings. Of its three places between
  // semicolons the empty one is skipped, and the quotes around the last name are removed, which
  // leaves two libraries.
  std::u16string text = WriteDeployedInfoXml(s, u"C:\\p\\shop\\shop.zvl;;\"C:\\q\\base.zvl\"", kDeployed, env);
  EXPECT_EQ(0u, text.find(u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<ZVProject Type=\"WinForm\">"));

  WinFrmDeployedInfo info;
  // The later checks read by index into the lists, so a failed read has to end the test here.
  ASSERT_TRUE(ReadDeployedInfoXml(text, info, env));
  EXPECT_EQ(1, info.Loaded);
  EXPECT_EQ(1, info.FullBuild);
  EXPECT_EQ(0, info.EnableDebugSymbol);
  EXPECT_EQ("C:\\p\\shop\\shop_WinformOutput", Narrow(info.OutputPath));
  EXPECT_EQ("1.0.0.7", Narrow(info.AssemblyVersionString));
  // The settings hold the bare "key.snk"; the record has the full path under the target folder.
  EXPECT_EQ("C:\\p\\shop\\key.snk", Narrow(info.StrongnameKeyfile));
  EXPECT_TRUE(sameTime(kDeployed, info.DeployTime));
  ASSERT_EQ(2u, info.LibList.Count());
  EXPECT_EQ("C:\\q\\base.zvl", Narrow(info.LibList.FileNames[1])) << "library names pass the quote rule";
  EXPECT_TRUE(sameTime(kLibrary, info.LibList.ModifyTimes[0]));
  EXPECT_TRUE(sameTime(ZVSystemTime{}, info.LibList.ModifyTimes[1])) << "a file that cannot be opened: zero time";
  ASSERT_EQ(2u, info.ResourceFiles.Count());
  EXPECT_EQ("res\\", Narrow(info.ResourceFiles.FileNames[0])) << "the entry as stored, not the built path";
  EXPECT_TRUE(sameTime(kFolder, info.ResourceFiles.ModifyTimes[0])) << "a folder entry has the folder's own time";
  EXPECT_EQ(0u, info.Win32LibraryFiles.Count());
}

// The key file is recorded as set: a relative one as its full path, none as none (not as the
// target folder that combining the empty text would give).
TEST(WinFrmDeployedInfo, KeyFileRecordedAsSet) {
  struct Case {
    const char16_t* keyFile;
    const char* recorded;
  } cases[] = {{u"key.snk", "C:\\p\\shop\\key.snk"}, {u"D:\\keys\\k.snk", "D:\\keys\\k.snk"}, {u"", ""}};
  for (const Case& c : cases) {
    TableEnvironment env;
    WinFrmProjectSettings s(u"C:\\p\\shop\\", u"shop", env);
    s.StrongnameKeyfile = c.keyFile;
    WinFrmDeployedInfo info;
    // No libraries are passed, and the key file is the one thing that differs between the rounds.
    ASSERT_TRUE(ReadDeployedInfoXml(WriteDeployedInfoXml(s, u"", kDeployed, env), info, env));
    EXPECT_EQ(c.recorded, Narrow(info.StrongnameKeyfile)) << c.recorded;
  }
}

TEST(WinFrmDeployedInfo, ReaderDropsItemsAndSectionsItDoesNotKnow) {
  TableEnvironment env;
  // The item under Unknown is complete and is dropped because of its section alone. In the library
  // section the first item has no time and the second has two names and no time. The third is kept
  // although its time has a single known part and one unknown element.
  const char16_t* text =
      u"<ZVProject Type=\"WinForm\"><Unknown><PublishFileType><FileName>x</FileName><ModifyTime/></PublishFileType>"
      u"</Unknown><ZVLibraryFiles>"
      u"<PublishFileType><FileName>no-time</FileName></PublishFileType>"
      u"<PublishFileType><FileName>a</FileName><FileName>b</FileName></PublishFileType>"
      u"<PublishFileType><FileName>ok</FileName><ModifyTime><Year>2020</Year><Bogus>1</Bogus></ModifyTime>"
      u"</PublishFileType><Other/></ZVLibraryFiles><ResourceFiles/></ZVProject>";
  WinFrmDeployedInfo info;
  ASSERT_TRUE(ReadDeployedInfoXml(text, info, env));
  ASSERT_EQ(1u, info.ZVLibraryFiles.Count()) << "an item without a time, or with two names, is refused";
  EXPECT_EQ("ok", Narrow(info.ZVLibraryFiles.FileNames[0]));
  // A time with just a year is enough for an item to be kept; the unknown element beside it is
  // passed over.
  EXPECT_EQ(2020, info.ZVLibraryFiles.ModifyTimes[0].Year);
  EXPECT_EQ(0u, info.ResourceFiles.Count());
  // This section does not occur in the text at all, which reads the same as an empty one.
  EXPECT_EQ(0u, info.LibList.Count());
}

TEST(WinFrmDeployedInfo, TextThatIsNotXmlLeavesTheRecordUnloaded) {
  TableEnvironment env;
  WinFrmDeployedInfo info;
  // The root element is never closed, so parsing fails and the function returns false.
  EXPECT_FALSE(ReadDeployedInfoXml(u"<ZVProject>", info, env));
  // A zero here is how the comparison for out-of-date deployments can tell that nothing was read.
  EXPECT_EQ(0, info.Loaded);
  // The failed read leaves the record's starting value of 1 in place.
  EXPECT_EQ(1, info.DebugBuild);
}

}  // namespace
