// The settings record's defaults, version rules and locations.
#include <gtest/gtest.h>

#include "TableEnvironment.h"
#include "settings/WinFrmProjectSettings.h"

namespace {

// Shared by all tests here and constant, so no test can change what another one sees.
const TableEnvironment env;

TEST(WinFrmProjectSettings, DefaultsFollowTheTargetNameAndFolder) {
  WinFrmProjectSettings s(u"C:\\p\\shop\\", u"shop", env);
  // Refers to the live field instead of copying it, while the expected text is a copy. The name is
  // printed on failure, since many of the values are equal.
  struct Text {
    const char* name;
    const std::u16string& actual;
    std::u16string expected;
  } texts[] = {
      {"TargetName", s.TargetName, u"shop"},
      {"ZVTargetFolder", s.ZVTargetFolder, u"C:\\p\\shop"},
      {"ExeFileName", s.ExeFileName, u"shop.exe"},
      {"ZVDFileName", s.ZVDFileName, u"shop.zvd"},
      {"ProductName", s.ProductName, u"shop"},
      {"WindowTitle", s.WindowTitle, u"shop"},
      {"OutputPath", s.OutputPath, u"C:\\p\\shop\\shop_WinformOutput"},
      {"PublishWebSite", s.PublishWebSite, u"http://localhost/shop"},
      {"InstallWebSite", s.InstallWebSite, s.PublishWebSite},
      {"UpdateWebSite", s.UpdateWebSite, s.PublishWebSite},
      {"ProductVersionString", s.ProductVersionString, u"1.0.0.1"},
      {"FileVersionString", s.FileVersionString, u"1.0.0.1"},
      {"PublishPageName", s.PublishPageName, u"publish.htm"},
      {"UpdateFrequencyUnit", s.UpdateFrequencyUnit, u"days"},
      {"ExecutionLevel", s.ExecutionLevel, u"asInvoker"},
      {"Ftp Server", s.PublishFtpSite.Server, u"ftp://"},
  };
  for (const Text& t : texts)
    EXPECT_EQ(Narrow(t.expected), Narrow(t.actual)) << t.name;
  // Each entry holds the value minus its expected default, so a right one is 0. A failure prints
  // the difference, not the value: an FTP port of 22 would show as 1.
  const std::pair<const char*, long long> numbers[] = {
      {"FullBuild", s.FullBuild - 0},           {"DebugBuild", s.DebugBuild - 1},
      {"EnableDebugSymbol", s.EnableDebugSymbol - 1}, {"EnableSmartClient", s.EnableSmartClient - 0},
      {"Ftp Port", s.PublishFtpSite.Port - 21}, {"PublishLocationMode", s.PublishLocationMode - 0},
      {"UpdateMode", s.UpdateMode - 1},         {"UpdateFrequencyCount", s.UpdateFrequencyCount - 1},
      {"UpdateEverytime", s.UpdateEverytime - 1}, {"ShowIcon", s.ShowIcon - 1},
      {"AssemblyVersionAsProduct", s.AssemblyVersionAsProduct - 1},
      {"PublishVersionAutoIncrement", s.PublishVersionAutoIncrement - 1},
      {"SecurityTypeID", s.SecurityTypeID - 0}, {"CreateManifest", s.CreateManifest - 0},
  };
  for (const auto& [name, difference] : numbers)
    EXPECT_EQ(0, difference) << name;
  // Visits the versions by address, as they are separate members and not a list.
  for (const WinFrmVersion* v : {&s.ProductVersion, &s.AssemblyVersion, &s.FileVersion, &s.PublishVersion,
                                 &s.UpdateMinVersion})
    EXPECT_EQ("1.0.0.1", Narrow(FormatVersion(*v)));
  // Differs from the other versions because nothing has been published yet; the first success
  // moves it.
  EXPECT_EQ("0.0.0.0", Narrow(FormatVersion(s.LastPublishedVersion)));
  EXPECT_TRUE(s.ResourceFiles.empty() && s.ZVLibraryFiles.empty() && s.Prerequisites.empty());
}

TEST(WinFrmProjectSettings, TargetFolderLosesOneTrailingBackslash) {
  // With or without the backslash the folder is stored the same way, so later code can add its own
  // separator.
  EXPECT_EQ("C:\\p", Narrow(WinFrmProjectSettings(u"C:\\p\\", u"a", env).ZVTargetFolder));
  EXPECT_EQ("C:\\p", Narrow(WinFrmProjectSettings(u"C:\\p", u"a", env).ZVTargetFolder));
  EXPECT_EQ("", Narrow(WinFrmProjectSettings(u"", u"a", env).ZVTargetFolder));
  // An overlong folder is cut to 259 characters without an error, so the stored path may no longer
  // be the one passed in.
  EXPECT_EQ(259u, WinFrmProjectSettings(std::u16string(400, u'x'), u"a", env).ZVTargetFolder.size());
}

TEST(WinFrmVersion, ComparesNumbersNotTexts) {
  struct Case {
    WinFrmVersion a, b;
    bool greater;
  } cases[] = {
      {{1, 2, 0, 0}, {1, 10, 0, 0}, false},
      {{1, 10, 0, 0}, {1, 2, 0, 0}, true},
      {{2, 0, 0, 0}, {1, 9, 9, 9}, true},
      {{1, 0, 0, 1}, {1, 0, 0, 1}, false},
      {{1, 0, 0, 2}, {1, 0, 0, 1}, true},
      {{0x80000000u, 0, 0, 0}, {1, 0, 0, 0}, true},  // unsigned: the high bit is a large number
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.greater, IsVersionGreater(c.a, c.b)) << Narrow(FormatVersion(c.a)) << " > " << Narrow(FormatVersion(c.b));
  // Parts are printed as unsigned too: as a signed number the first would come out as -1.
  EXPECT_EQ("4294967295.0.7.2147483648", Narrow(FormatVersion({0xFFFFFFFFu, 0, 7, 0x80000000u})));
}

TEST(WinFrmProjectSettings, FtpLocationJoinsServerAndDirectoryWithOneSlash) {
  // Exactly one slash joins the parts, whichever of them brings one. An empty directory adds no
  // slash, while an empty server still leaves the one before the directory.
  struct Case {
    const char16_t* server;
    const char16_t* directory;
    const char* location;
  } cases[] = {
      {u"ftp://host", u"/apps", "ftp://host/apps"},
      {u"ftp://host/", u"apps", "ftp://host/apps"},
      {u"ftp://host/", u"/apps", "ftp://host/apps"},
      {u"ftp://host", u"apps", "ftp://host/apps"},
      {u"ftp://host", u"", "ftp://host"},
      {u"ftp://host", u"\\apps\\v1", "ftp://host/apps/v1"},  // normalised first
      {u"", u"apps", "/apps"},
  };
  WinFrmProjectSettings s(u"C:\\p\\", u"a", env);
  s.PublishLocationMode = WinFrmPublishFtp;
  // The user name and password are set to show that they do not get into the location: none of the
  // expected texts contains them.
  s.PublishFtpSite.UserName = u"user";
  s.PublishFtpSite.Password = u"secret";
  // The server and directory are replaced in the same settings, so the mode and the login stay as
  // set above.
  for (const Case& c : cases) {
    s.PublishFtpSite.Server = c.server;
    s.PublishFtpSite.Directory = c.directory;
    EXPECT_EQ(c.location, Narrow(s.GetPublishLocation(env))) << Narrow(c.server) << " + " << Narrow(c.directory);
  }
}

TEST(WinFrmProjectSettings, PublishAndInstallLocationsFollowTheirModes) {
  WinFrmProjectSettings s(u"C:\\p\\", u"a", env);
  s.PublishWebSite = u"http://web/a";
  s.PublishFilePath = u"";
  s.InstallWebSite = u"http://install/a";
  s.InstallFilePath = u"\\\\share\\a";
  // Modes that have no location to give, among them the out-of-range 7 and -1, yield empty text
  // and do not fall back to the web site.
  const std::pair<std::int32_t, const char*> publish[] = {{0, "http://web/a"}, {2, ""}, {7, ""}, {-1, ""}};
  for (const auto& [mode, location] : publish) {
    s.PublishLocationMode = mode;
    EXPECT_EQ(location, Narrow(s.GetPublishLocation(env))) << mode;
  }
  // Mode 2, which the status report names as CD-ROM or DVD-ROM, has no link, so its text is empty.
  const std::pair<std::int32_t, const char*> install[] = {{0, "http://install/a"}, {1, "\\\\share\\a"}, {2, ""}};
  for (const auto& [mode, link] : install) {
    s.InstallLocationMode = mode;
    EXPECT_EQ(link, Narrow(s.GetInstallLink())) << mode;
  }
}

TEST(WinFrmProjectSettings, ClearingEmptiesOnlyItsList) {
  WinFrmProjectSettings s(u"C:\\p\\", u"a", env);
  // Clearing a list that is already empty is allowed and changes nothing.
  s.ClearZVLibraryFiles();
  EXPECT_TRUE(s.ZVLibraryFiles.empty());
  s.ZVLibraryFiles = {u"a.zvl"};
  // A second list with an entry of its own, to show that clearing the first leaves it alone.
  s.Win32LibraryFiles = {u"b.dll"};
  s.ClearZVLibraryFiles();
  EXPECT_TRUE(s.ZVLibraryFiles.empty());
  EXPECT_EQ(1u, s.Win32LibraryFiles.size());
}

}  // namespace

namespace {

TEST(WinFrmProjectSettings, TargetNameIsTheTargetFoldersLastName) {
  // One trailing backslash is ignored, and network paths work like local ones. An empty folder and
  // a bare drive have no last name, so both give empty text; the drive letter is not used instead.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"C:\\p\\shop\\", "shop"}, {u"C:\\p\\shop", "shop"}, {u"\\\\srv\\s\\app\\", "app"}, {u"", ""}, {u"C:\\", ""}};
  for (const auto& [folder, name] : cases)
    EXPECT_EQ(name, Narrow(TargetNameOfFolder(folder))) << Narrow(folder);
}

}  // namespace
