// Edits of the user's Subversion configuration files keep every line they do not concern.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../ConfigFileEdit.h"

namespace {

namespace fs = std::filesystem;

// Table-driven: each text goes through removeOptions in memory and must come back exactly as the
// expected text, so a lost blank line, comment or line end fails as surely as an option left
// behind.
TEST(ConfigFileEdit, OnlyTheNamedOptionsOfTheSectionGo) {
  // All three names are passed for every case, whichever section is edited. Names must match
  // whole: "*.srd" takes "*.SRD" away but leaves "*.srdx".
  const std::vector<std::string> names = {"*.srw", "*.srd", "http-proxy-host"};
  struct Case {
    const char* name;
    std::string text;
    std::string edited;
  } cases[] = {
    {"nothing to do", "# comment\n[auto-props]\n*.txt = a\n", "# comment\n[auto-props]\n*.txt = a\n"},
    {"comments, blanks and references stay",
     "### doc\n[auto-props]\n# *.srw = commented\n*.srw = svn:eol-style=native\n\n*.c = %(eol)s\n",
     "### doc\n[auto-props]\n# *.srw = commented\n\n*.c = %(eol)s\n"},
    // As Subversion reads them: svn takes *.SRD and *.srd for one option, the later value winning.
    {"names match without regard to case", "[auto-props]\n*.SRD = x\n*.srd = y\n*.srdx = z\n",
     "[auto-props]\n*.srdx = z\n"},
    {"option names in other capitals", "[GLOBAL]\nHTTP-PROXY-HOST = p\nHttp-Proxy-Host: q\n  r\nother = 1\n",
     "[GLOBAL]\nother = 1\n"},
    {"colon form and blanks before the separator", "[auto-props]\n*.srw  : a\n*.x: b\n", "[auto-props]\n*.x: b\n"},
    {"continuation lines go with their option", "[auto-props]\n*.srw = a;\n  b;\n\tc\n*.x = d\n  e\n",
     "[auto-props]\n*.x = d\n  e\n"},
    {"other sections stay", "[global]\nhttp-proxy-host = p\n[groups]\nhttp-proxy-host = q\n",
     "[global]\n[groups]\nhttp-proxy-host = q\n"},
    {"section names without regard to case", "[Global]\nhttp-proxy-host = p\nother = 1\n", "[Global]\nother = 1\n"},
    {"line ends stay", "[global]\r\nhttp-proxy-host = p\r\nother = 1\r\n", "[global]\r\nother = 1\r\n"},
    {"no line end at the end", "[global]\nother = 1\nhttp-proxy-host = p", "[global]\nother = 1\n"},
    {"a blank line ends a continuation", "[global]\nhttp-proxy-host = p\n   \nnext = 1\n", "[global]\n   \nnext = 1\n"},
  };
  for (const Case& c : cases) {
    // The section is derived from the text, not stored in the case: any text containing
    // "[auto-props]" is edited there, the rest in "global". "[GLOBAL]" therefore still gets the
    // lower-case name, which is what tests matching without regard to case. A new case holding
    // both sections would be edited in auto-props only.
    const char* section = c.text.find("[auto-props]") != std::string::npos ? "auto-props" : "global";
    EXPECT_EQ(vcs::removeOptions(c.text, section, names), c.edited) << c.name;
  }
}

class UserFile : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs this writable string rather than a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "vcsedit-XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  void TearDown() override {
    fs::permissions(root, fs::perms::owner_all);
    fs::remove_all(root);
  }
  // A missing file reads as an empty string, the same as an empty file.
  static std::string read(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next call.
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  fs::path root;
};

TEST_F(UserFile, ALinkIsFollowedAndTheModeKept) {
  fs::create_directories(root / "dotfiles");
  write(root / "dotfiles" / "config", "# mine\n[auto-props]\n*.srw = a\n*.txt = b\n");
  // Owner read and write plus group read: 0400 + 0200 + 0040 = 0640, the value checked below.
  fs::permissions(root / "dotfiles" / "config", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(root / "dotfiles" / "config", root / "config");
  ASSERT_TRUE(vcs::removeOptionsFromFile((root / "config").c_str(), "auto-props", {"*.srw"}));
  EXPECT_TRUE(fs::is_symlink(root / "config"));
  EXPECT_EQ(read(root / "dotfiles" / "config"), "# mine\n[auto-props]\n*.txt = b\n");
  struct stat st {};
  ASSERT_EQ(stat((root / "dotfiles" / "config").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // One entry means that the edit left no temporary or backup file beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "dotfiles"), fs::directory_iterator()), 1);
}

TEST_F(UserFile, UnchangedFilesAreNotWrittenAndReadOnlyOnesRefused) {
  write(root / "servers", "[global]\nhttp-proxy-host = p\n");
  fs::permissions(root / "servers", fs::perms::owner_read);
  EXPECT_FALSE(vcs::removeOptionsFromFile((root / "servers").c_str(), "global", {"http-proxy-host"}));
  EXPECT_EQ(read(root / "servers"), "[global]\nhttp-proxy-host = p\n");
  // The file is still read-only here: with no option to remove, nothing has to be written and the
  // call succeeds.
  EXPECT_TRUE(vcs::removeOptionsFromFile((root / "servers").c_str(), "global", {"other"}));
  // A missing file is a failure, even though there is nothing to remove from it.
  EXPECT_FALSE(vcs::removeOptionsFromFile((root / "missing").c_str(), "global", {"other"}));
}

}  // namespace
