// Windows programs of Wine's 64-bit build (cmd, xcopy, cscript) started from a native test, in
// a prefix of the build folder's own that is made on first use. A test skips itself where the
// 64-bit Wine is not installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace wine64 {

// Whether the 64-bit Wine is here and its prefix is ready (made now when missing).
bool Available();

// The prefix's folder (a Unix path).
std::string Prefix();

// The Windows form of a Unix path, through drive Z: ("/tmp/a" -> "Z:\tmp\a").
std::string WindowsPath(const std::string& unixPath);

struct Outcome {
  int ExitCode = -1;
  std::string Output;  // standard output and error together
};

// Runs a program of the prefix ("cmd.exe", "cscript.exe") with `arguments` in `folder` (a
// Unix path); `debug` is Wine's debug channel setting.
Outcome Run(const std::vector<std::string>& arguments, const std::string& folder, const std::string& debug = "-all");

// Makes `\\<server>\<share>` stand for `folder` (Wine looks such names up below the prefix's
// "dosdevices\unc"); undone by the destructor.
class ServerShare {
public:
  ServerShare(const std::string& server, const std::string& share, const std::string& folder);
  ~ServerShare();
  ServerShare(const ServerShare&) = delete;
  ServerShare& operator=(const ServerShare&) = delete;

private:
  std::string link_;
};

// The whole file ("" when missing), and a file written whole, its folders made.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A test that runs programs of the 64-bit Wine in a folder of its own (Folder), removed after;
// skipped where that Wine is not here.
class Test : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path Folder;
};

}  // namespace wine64
