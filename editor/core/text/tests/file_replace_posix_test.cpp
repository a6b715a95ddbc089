// What a save keeps of a file on a POSIX system: its mode, and its text when its folder cannot
// hold a temporary file. The unwritable folder is tried as a user without write rights there
// (a child process that gives up root), since root may write anywhere.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestEditor.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileReplace : public testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zv-replace-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code error;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(folder_, error);
  }
  fs::path Make(const char* name, const char* bytes, mode_t mode) const {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
    return path;
  }
  static int32_t SaveUtf8(const fs::path& path, const char16_t* text) {
    TestEditor editor(text);
    editor.buffer.SetEncoding(kEncodingUtf8);
    return editor.buffer.Save(path.u16string());
  }

  fs::path folder_;
};

TEST_F(FileReplace, KeepsTheFileMode) {
  const mode_t modes[] = {0600, 0640, 0664, 0755};
  for (mode_t mode : modes) {
    fs::path path = Make("mode.txt", "old", mode);
    ASSERT_EQ(SaveUtf8(path, u"new"), 1) << std::oct << mode;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBFnew");
  }
}

// The folder is root's and closed to others; the file in it is writable by everyone.
TEST_F(FileReplace, WritesInPlaceWhereTheFolderHoldsNoTemporaryFile) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to act as another user";
  fs::path path = Make("shared.txt", "old contents", 0666);
  ::chmod(folder_.c_str(), 0755);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
      ::_exit(2);
    ::_exit(SaveUtf8(path, u"new") == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBFnew");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zv::test
