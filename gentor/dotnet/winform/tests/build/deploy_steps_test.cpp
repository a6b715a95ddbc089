// The file work of a deployment as data: nested folders, copy commands, name checks and the
// clean-up list.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "build/DeploySteps.h"
#include "settings/WinFrmProjectSettings.h"

namespace {

// Checks the pure string and list work behind a deployment by comparing results with literals, so
// no folder or file has to exist. Lists are flattened into one string with "|" after each item,
// which lets a single comparison cover content, order and count; an empty list gives "". The name
// checks run from a table, and the clean-up list is built from a settings object filled in memory.
std::string joined(const std::vector<std::u16string>& items) {
  std::string out;
  for (const std::u16string& item : items)
    out += Narrow(item) + "|";
  return out;
}

TEST(WinFrmDeploySteps, NestedFoldersAreCreatedFromTheShortest) {
  EXPECT_EQ("C:\\a|C:\\a\\b|", joined(NestedFolderPrefixes(u"C:\\a\\b\\")));
  EXPECT_EQ("C:\\a|C:\\a\\b|", joined(NestedFolderPrefixes(u"C:\\a\\b")));
  EXPECT_EQ("\\\\srv\\share|\\\\srv\\share\\dir|", joined(NestedFolderPrefixes(u"\\\\srv\\share\\dir")));
  // A drive root is not a folder to create, so it yields nothing; a share likewise appears only
  // together with its server.
  EXPECT_EQ("", joined(NestedFolderPrefixes(u"C:\\")));
  EXPECT_EQ("", joined(NestedFolderPrefixes(u"")));
}

TEST(WinFrmDeploySteps, CopyCommandsAndFileNames) {
  EXPECT_EQ("/H /D /R /Y \"C:\\b\\debug\\*.*\" \"D:\\out\\\"",
            Narrow(XcopyArguments(u"/H /D /R /Y", u"C:\\b\\debug\\*.*", u"D:\\out\\")));
  EXPECT_EQ("\\w.dll", Narrow(BackslashFileName(u"C:\\x\\w.dll")));
  // The leading backslash is there even when the input has no folder part.
  EXPECT_EQ("\\w.dll", Narrow(BackslashFileName(u"w.dll")));
  EXPECT_EQ("shop.zvd", Narrow(ZvdFileName(u"C:\\p\\shop.zvl")));
  EXPECT_EQ("lib.zvd", Narrow(ZvdFileName(u"lib.zvl")));
}

TEST(WinFrmDeploySteps, NameChecks) {
  // The four answers are independent: a quote or line break makes a name unsafe, yet it can still
  // be bare and end in ".exe".
  struct Case {
    const char16_t* name;
    bool safe, bare, exe, inside;
  } cases[] = {
      {u"my.app.exe", true, true, true, true},
      {u"APP.EXE", true, true, true, true},
      {u".exe", true, true, false, true},
      {u"app.ex", true, true, false, true},
      {u"sub\\app.exe", true, false, true, true},
      {u"..\\app.exe", true, false, true, false},
      {u"C:\\app.exe", true, false, true, false},
      {u"\\\\srv\\app.exe", true, false, true, false},
      {u"a\"b.exe", false, true, true, true},
      {u"100%.exe", true, true, true, true},
      {u"a b^x&y %PATH% !x! (1).exe", true, true, true, true},
      {u"a\nb.exe", false, true, true, true},
      {u"res\\..\\..\\x", true, false, false, false},
  };
  for (const Case& c : cases) {
    std::u16string name = c.name;
    EXPECT_EQ(c.safe, IsSafeName(name)) << Narrow(name);
    EXPECT_EQ(c.bare, IsBareFileName(name)) << Narrow(name);
    EXPECT_EQ(c.exe, HasExeExtension(name)) << Narrow(name);
    EXPECT_EQ(c.inside, StaysInside(name)) << Narrow(name);
  }
}

TEST(WinFrmDeploySteps, CleanUpListNamesWhatADeploymentBrings) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
  s.OutputPath = u"D:\\out";
  s.ExeFileName = u"my.app.exe";
  // own.dll already lies in the output folder, compared without regard to case, so it must not be
  // listed for removal.
  s.Win32LibraryFiles = {u"C:\\lib\\w.dll", u"D:\\OUT\\own.dll"};
  s.ResourceFiles = {{u"res\\", 1, 0}};
  s.ZVLibraryFiles = {u"C:\\p\\shop.zvl"};
  std::vector<std::u16string> files = DeployedFilesToRemove(s, false);
  // Fixed names, four program files, w.dll, then the resource folder and the ZVD. The assertion
  // stops the test before the indexing below could run past the end.
  ASSERT_EQ(24u + 4 + 1 + 2, files.size());
  EXPECT_EQ("D:\\out\\Lattica.dll", Narrow(files[0]));
  EXPECT_EQ("D:\\out\\log.txt", Narrow(files[23]));
  EXPECT_EQ("D:\\out\\my.app.exe|D:\\out\\my.app.exe.manifest|D:\\out\\my.app.exe.config|D:\\out\\my.app.pdb|"
            "D:\\out\\w.dll|D:\\out\\res\\|D:\\out\\shop.zvd|",
            joined({files.begin() + 24, files.end()}));
  EXPECT_EQ(24u + 4 + 1, DeployedFilesToRemove(s, true).size()) << "the target's own resources and ZVDs stay";
}

}  // namespace
