// Bootstrapper packages: captions from their configuration files (small fixture folders under
// tests/packages), and the stored choice among the offered packages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "WinFrmPrerequisites.h"

namespace {

// A configuration file that cannot be opened comes back as the empty text.
std::u16string fixture(const char* folder) {
  std::ifstream in(std::string(ZV_TEST_SOURCE_DIR) + "/packages/" + folder + "/configuration.xml", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  return std::u16string(text.begin(), text.end());  // the fixtures are ASCII
}

TEST(WinFrmPrerequisites, CaptionsOfThePackageFixtures) {
  // Packages without a usable caption are expected as nullopt, not as an empty caption, and a
  // broken file is answered the same way.
  struct Row {
    const char* folder;
    std::optional<std::u16string> caption;
  } rows[] = {
      {"DotNetFX40", u".NET Framework 4 Client Profile"},
      {"WindowsInstaller31", u"Windows Installer 3.1"},
      {"NoCaption", std::nullopt},
      {"Broken", std::nullopt},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.caption, PackageCaption(fixture(r.folder))) << r.folder;
  EXPECT_EQ(std::nullopt, PackageCaption(u""));
  EXPECT_EQ(u"C:\\zv\\ZVBP\\BootStrapper\\Packages\\", PackagesFolder(u"C:\\zv"));
}

TEST(WinFrmPrerequisites, StoredChoiceAmongTheOffered) {
  // Matching goes by folder name without regard to case, so "dotnetfx40" selects the first
  // package. "Other" shares its caption but stays unchecked, and "Gone" matches nothing.
  const std::vector<WinFrmPackage> offered{{u"DotNetFX40", u"Same"}, {u"Other", u"Same"}, {u"WindowsInstaller31", u"WI"}};
  const std::vector<WinFrmPrerequisite> stored{{u"dotnetfx40", u"x", 0}, {u"Gone", u"y", 0}};
  const std::vector<bool> checked = CheckedPackages(offered, stored);
  EXPECT_EQ((std::vector<bool>{true, false, false}), checked) << "two packages of one caption: only the stored folder";
  // The flags are parallel to the offered list, so both calls need the same list in the same
  // order.
  const std::vector<WinFrmPrerequisite> chosen = ChosenPrerequisites(offered, checked);
  ASSERT_EQ(1u, chosen.size()) << "a package no longer offered is dropped";
  // The spelling of the folder and the caption come from the offered package, so the stored
  // "dotnetfx40" and "x" are replaced.
  EXPECT_EQ(u"DotNetFX40", chosen[0].FolderName);
  EXPECT_EQ(u"Same", chosen[0].Description);
}

}  // namespace
