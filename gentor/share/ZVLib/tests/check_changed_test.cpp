// ZVLib::CheckChanged: whether a library's ZVD file must be built again.
#include "ZVLib.h"

#include "ExecutableImage.h"
#include "ImageFile.h"
#include "LibraryFiles.h"
#include "LibraryFolder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using zvlstore::LibraryEntry;

void MoveWriteTime(const std::filesystem::path& file, std::filesystem::file_time_type::duration by) {
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + by);
}

// The paths are built from the folder member, so it must stay declared first. The zvd subfolder
// does not exist until WriteOldZvd makes it.
class CheckChangedTest : public ::testing::Test {
protected:
  LibraryFolder folder;
  std::filesystem::path zvdFolder = folder.Path() / "zvd";
  std::filesystem::path zvl = folder.Path() / "app.zvl";
  std::filesystem::path zvd = zvdFolder / "app.zvd";

  // Writes a ZVD file written long ago, and answers its write time in seconds since 1970.
  std::int32_t WriteOldZvd() {
    std::filesystem::create_directories(zvdFolder);
    EXPECT_TRUE(zvlstore::SaveImage(zvd, {'Z', 'V', 'D'}));
    // A library written right afterwards is then about 1000 seconds newer than the ZVD file, which
    // leaves room for save times on both sides of it.
    MoveWriteTime(zvd, -1000s);
    std::optional<zvlib::FileTime> written = zvlib::LastWriteTime(zvd.u16string());
    EXPECT_TRUE(written.has_value());
    // The division drops the fraction of a second: a file written at 100.4 answers 100. A save
    // time of the result plus 1 is thus surely after the write, here 101 against 100.4.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(written.value_or(0) / zvlib::kFileTimeUnitsPerSecond) -
                                     zvlib::kSecondsFrom1601To1970);
  }
  void WriteZvl(const std::vector<LibraryEntry>& entries) {
    EXPECT_TRUE(zvlstore::SaveImage(zvl, zvlstore::WriteLibrary(entries).bytes));
  }
  bool Check() { return ZVLib::CheckChanged(zvl.u16string(), zvdFolder.u16string()); }
};

// Save times decide only when the library file itself is newer than the ZVD file; among them only
// the data object's counts, not the window's.
TEST_F(CheckChangedTest, OnlyNewerDataObjectsOfANewerLibraryRebuild) {
  struct Case {
    const char* what;
    int dataSaved, windowSaved;  // seconds after the ZVD file was written
    bool libraryNewer;
    bool rebuild;
  } cases[] = {
      {"data object saved after the ZVD", 1, -5, true, true},
      {"only a window saved after the ZVD", -5, 1, true, false},
      {"nothing saved after the ZVD", -5, -5, true, false},
      {"ZVD newer than the library", 50, 50, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are written anew in each round, since the last round may have moved the library's
    // write time back.
    std::int32_t zvdTime = WriteOldZvd();
    WriteZvl({{u"d_x.srd", zvdTime + c.dataSaved}, {u"d_x.ltco", zvdTime},
              {u"w_x.srw", zvdTime + c.windowSaved}, {u"w_x.win", zvdTime}});
    // The library file now stands about 1000 seconds before the ZVD file, so the answer must be
    // false although both save times lie 50 seconds after it.
    if (!c.libraryNewer) MoveWriteTime(zvl, -2000s);
    EXPECT_EQ(Check(), c.rebuild);
  }
}

TEST_F(CheckChangedTest, QueriesAndPipelinesRebuildToo) {
  for (std::u16string name : {u"q_x.srq", u"p_x.srp"}) {
    std::int32_t zvdTime = WriteOldZvd();
    // The single source entry has no compiled entry beside it; a data object counts without one.
    WriteZvl({{name, zvdTime + 1}});
    EXPECT_TRUE(Check());
  }
}

TEST_F(CheckChangedTest, AnythingMissingRebuilds) {
  std::int32_t zvdTime = WriteOldZvd();
  WriteZvl({{u"w_x.srw", zvdTime - 5}});
  // This complete setup answers false, so each true below comes from the one thing that is
  // missing. Removing the ZVD file comes last because it spoils the setup for the other checks.
  ASSERT_FALSE(Check());
  EXPECT_TRUE(ZVLib::CheckChanged(zvl.u16string(), std::nullopt));
  EXPECT_TRUE(ZVLib::CheckChanged(zvl.u16string(), u""));
  EXPECT_TRUE(ZVLib::CheckChanged((folder.Path() / "other.zvl").u16string(), zvdFolder.u16string()));
  EXPECT_TRUE(ZVLib::CheckChanged(zvl.u16string(), (folder.Path() / "elsewhere").u16string()));
  std::filesystem::remove(zvd);
  EXPECT_TRUE(Check());
}

// The file is newer than the ZVD but has no library tag, so the reader stays empty and reports no
// changed data object: the answer is false.
TEST_F(CheckChangedTest, ANewerFileThatIsNoLibraryKeepsTheZvd) {
  WriteOldZvd();
  EXPECT_TRUE(zvlstore::SaveImage(zvl, std::vector<std::uint8_t>(5000, 0x41)));
  EXPECT_FALSE(Check());
}

}  // namespace
