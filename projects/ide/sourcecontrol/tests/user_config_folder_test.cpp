// The connector's folder in the user's configuration area and the private files in it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "../UserConfigFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks where the connector's configuration folder lies, which rights it and its files get, and
// when it is refused. Each test runs in a fresh temporary root that XDG_CONFIG_HOME points into,
// so the user's real settings stay untouched. Modes are read back from the disk rather than taken
// from what the calls return.
unsigned modeOf(const fs::path& path) {
  struct stat st {};
  // lstat looks at a link itself, not its target. A failed call gives 01000, outside the 0777
  // mask, so it matches no expected mode.
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 01000;
}

class ConfigFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vcsconfig-XXXXXX").string();
    // mkdtemp writes the final name into the pattern, hence the writable buffer.
    root = mkdtemp(pattern.data());
    setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(ConfigFolder, OneRuleForThePath) {
  EXPECT_EQ(vcs::userConfigFolder(), root / "xdg" / "zolvar");
  // A relative value is not accepted: the path falls back to .config under HOME.
  setenv("XDG_CONFIG_HOME", "relative/xdg", 1);
  const char* home = std::getenv("HOME");
  if (home && *home == '/') {
    EXPECT_EQ(vcs::userConfigFolder(), fs::path(home) / ".config" / "zolvar");
  }
}

TEST_F(ConfigFolder, CreatedForTheUserAloneAndFilesWrittenPrivately) {
  fs::path folder = vcs::privateConfigFolder();
  ASSERT_EQ(folder, root / "xdg" / "zolvar");
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(folder.parent_path()), 0700u);

  ASSERT_TRUE(vcs::writePrivateFile(folder / "svn-servers", "[global]\r\n"));
  ASSERT_TRUE(vcs::writePrivateFile(folder / "svn-servers", "[global]\r\nhttp-timeout = 60\r\n"));
  EXPECT_EQ(modeOf(folder / "svn-servers"), 0600u);
  std::stringstream text;
  text << std::ifstream(folder / "svn-servers", std::ios::binary).rdbuf();
  EXPECT_EQ(text.str(), "[global]\r\nhttp-timeout = 60\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(ConfigFolder, AnOpenFolderIsNarrowedAndALinkRefused) {
  fs::create_directories(root / "xdg" / "zolvar");
  // Set explicitly because the umask limits what create_directories grants.
  fs::permissions(root / "xdg" / "zolvar", fs::perms::all);
  ASSERT_FALSE(vcs::privateConfigFolder().empty());
  EXPECT_EQ(modeOf(root / "xdg" / "zolvar"), 0700u);

  // The real folder must go first, or the link could not take its name.
  fs::remove_all(root / "xdg" / "zolvar");
  fs::create_directories(root / "elsewhere");
  fs::create_directory_symlink(root / "elsewhere", root / "xdg" / "zolvar");
  EXPECT_TRUE(vcs::privateConfigFolder().empty());
}

}  // namespace
