// The per-user key of password protection on Linux.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "../PasswordProtection.h"

namespace {

namespace fs = std::filesystem;

// Points XDG_CONFIG_HOME at a fresh temporary folder before each test, so the key that the tests
// create, expose, move and delete is their own and not the one of whoever runs them.
class KeyFile : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vcs-key-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the buffer it is given, so the pattern has to
    // be a writable string.
    folder = mkdtemp(pattern.data());
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path key() const { return folder / "zolvar" / "svn-credentials.key"; }

  fs::path folder;
};

TEST_F(KeyFile, CreatedOnFirstUseForTheUserAlone) {
  std::string stored, plain;
  ASSERT_FALSE(fs::exists(key()));
  ASSERT_TRUE(vcs::protectPassword("pw", stored));
  struct stat st {};
  ASSERT_EQ(stat(key().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  ASSERT_EQ(stat(key().parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(vcs::unprotectPassword(stored, plain));
}

TEST_F(KeyFile, AKeyOthersCouldReadOrALinkIsNotUsed) {
  std::string stored, plain;
  ASSERT_TRUE(vcs::protectPassword("pw", stored));
  // Takes the mode from 0600 to 0640. One extra read bit must stop both directions, reading old
  // text and protecting new.
  fs::permissions(key(), fs::perms::group_read, fs::perm_options::add);
  EXPECT_FALSE(vcs::unprotectPassword(stored, plain));
  EXPECT_FALSE(vcs::protectPassword("pw", stored));

  fs::rename(key(), folder / "elsewhere.key");
  // With the group bit gone the key itself would be acceptable again, so the refusal below can
  // only come from the link.
  fs::permissions(folder / "elsewhere.key", fs::perms::group_read, fs::perm_options::remove);
  fs::create_symlink(folder / "elsewhere.key", key());
  EXPECT_FALSE(vcs::unprotectPassword(stored, plain));
}

TEST_F(KeyFile, AnotherKeyCannotReadTheText) {
  std::string stored, plain;
  ASSERT_TRUE(vcs::protectPassword("pw", stored));
  fs::remove(key());
  EXPECT_FALSE(vcs::unprotectPassword(stored, plain));
}

}  // namespace
