/*
 * Checks on real files that SaveReplacing asks before it replaces a file, reports how the save
 * ended and cleans up after a failure. The question and the save are passed in as callbacks, so
 * each test decides their answers and counts the calls.
 */
#include <gtest/gtest.h>

#include "SaveReplacing.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class SaveReplacingTest : public testing::Test {
protected:
  void SetUp() override {
    // The fixture's address keeps folders of fixtures alive at the same time apart. Addresses
    // repeat between runs, so a leftover folder is removed before the new one is made.
    folder_ = fs::temp_directory_path() / ("zv_save_replacing_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The stream is a temporary, so the file is flushed and closed before the next statement reads
  // it.
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
};

TEST_F(SaveReplacingTest, ANewFileIsWrittenWithoutAQuestion) {
  const fs::path path = folder_ / "page.htm";
  int asked = 0;
  // The comma expressions do the counting or writing first and then answer true.
  EXPECT_EQ(SaveReplacing(path, [&] { return ++asked, true; }, [&] { return write(path, "<p>"), true; }), SaveOutcome::Saved);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(read(path), "<p>");
}

TEST_F(SaveReplacingTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  const fs::path path = folder_ / "page.htm";
  write(path, "old");
  int saved = 0;
  EXPECT_EQ(SaveReplacing(path, [] { return false; }, [&] { return ++saved, write(path, "new"), true; }), SaveOutcome::Declined);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(read(path), "old");
  EXPECT_EQ(SaveReplacing(path, [] { return true; }, [&] { return write(path, "new"), true; }), SaveOutcome::Saved);
  EXPECT_EQ(read(path), "new");
}

TEST_F(SaveReplacingTest, AFailedSaveRemovesTheFileItCreatedButNeverOneThatWasThere) {
  const fs::path created = folder_ / "new.htm";
  EXPECT_EQ(SaveReplacing(created, [] { return true; }, [&] { return write(created, "half"), false; }), SaveOutcome::Failed);
  EXPECT_FALSE(fs::exists(created));

  const fs::path kept = folder_ / "kept.htm";
  write(kept, "old");
  // This save fails without writing, so finding "old" afterwards shows that the file was not
  // removed as a half-written one.
  EXPECT_EQ(SaveReplacing(kept, [] { return true; }, [] { return false; }), SaveOutcome::Failed);
  EXPECT_EQ(read(kept), "old");
}

TEST_F(SaveReplacingTest, AFailedSaveThatWroteNothingLeavesNothing) {
  const fs::path path = folder_ / "missing" / "page.htm";  // its folder does not exist
  EXPECT_EQ(SaveReplacing(path, [] { return true; }, [] { return false; }), SaveOutcome::Failed);
  EXPECT_FALSE(fs::exists(path.parent_path()));
}

}  // namespace
