// The library list check and the ZVD build through the host's virtual machine stand-in.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "DeployProbe.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "hostdev/hostdevControl.h"
#include "hostshared/hostsharedControl.h"
#include "hostvm/hostvmControl.h"
#include "zv/wtext.h"

namespace {

class ZvdBuildTest : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"zvdbuild";
    CreateDirectoryW(folder_.c_str(), nullptr);
    zvide::IdeSetup setup;
    // The folder is given with its closing backslash; it is what lets a library named without a
    // folder be found in the tests below.
    setup.TargetFolder = zv::u16string(folder_) + u"\\";
    zvide::PrepareSession(setup);
    live_ = ZVStubLiveBlocks();
    probe_ = HostNew<DeployProbe>();
    probe_->AddRef();
    site_ = new zvide::IdeSite();
    probe_->SetSite(site_);
  }
  void TearDown() override {
    EXPECT_EQ(0u, probe_->Release());
    EXPECT_EQ(live_, ZVStubLiveBlocks());
    site_->Release();
    // The simulated failure is switched off here, so it cannot reach the next test.
    ZVStubFailBuildOf(nullptr);
  }
  std::u16string file(const wchar_t* name, const char* content = "library") {
    std::wstring path = folder_ + L"\\" + name;
    // Binary mode keeps the content byte for byte, and an existing file from an earlier run is
    // replaced, not added to.
    std::ofstream(path.c_str(), std::ios::binary) << content;
    return zv::u16string(path);
  }
  static bool exists(const std::u16string& path) {
    return GetFileAttributesW(zv::wide(path.c_str())) != INVALID_FILE_ATTRIBUTES;
  }
  static std::string read(const std::u16string& path) {
    std::ifstream in(zv::wide(path.c_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::wstring folder_;
  DeployProbe* probe_ = nullptr;
  zvide::IdeSite* site_ = nullptr;
  std::int32_t live_ = 0;
};

TEST_F(ZvdBuildTest, LibraryListIgnoresLetterCase) {
  std::u16string folder = zv::u16string(folder_);
  // The doubled semicolon leaves an empty entry in the list, which must not upset the search. Of
  // the two files asked for, lib1.zvl has to be completed with the target folder and matched
  // against LIB1.ZVL, while Lib2.zvl differs in one letter's case only.
  ZVStubSetLibraryList((folder + u"\\LIB1.ZVL;;" + folder + u"\\lib2.zvl").c_str());
  CZV_String files[] = {CZV_String(u"lib1.zvl"), CZV_String((folder + u"\\Lib2.zvl").c_str())};
  EXPECT_TRUE(probe_->GetLibraryList(2, files, false));
  // With a count of 0 there is nothing to miss, so the answer is true and the null array is not a
  // problem.
  EXPECT_TRUE(probe_->GetLibraryList(0, nullptr, false));
  EXPECT_TRUE(probe_->ErrorList.empty());

  ZVStubSetLibraryList(u"");
  EXPECT_FALSE(probe_->GetLibraryList(2, files, false)) << "an empty list fails on the first file";
  EXPECT_EQ(1u, probe_->ErrorList.size()) << "one error for the first missing file";
}

TEST_F(ZvdBuildTest, BuildsBesideTheLibraryOrInTheFolder) {
  std::u16string lib1 = file(L"lib1.zvl");
  std::u16string old = file(L"lib1.zvd", "old");
  std::int32_t finished = ZVStubFinishBuildCalls();
  // The second library does not exist. The build passes over it and still succeeds, so a missing
  // file is not treated as a failed build.
  CZV_String libraries[] = {CZV_String(lib1.c_str()), CZV_String(u"C:\\missing\\x.zvl")};
  EXPECT_TRUE(probe_->BuildZvdFiles(2, libraries, nullptr, false));
  EXPECT_EQ(0u, read(old).rfind("ZVD\r\n", 0)) << "the old ZVD was replaced by a build";
  EXPECT_EQ(finished + 1, ZVStubFinishBuildCalls());

  std::wstring out = folder_ + L"\\out";
  CreateDirectoryW(out.c_str(), nullptr);
  // A count of 1 limits the build to lib1, and the folder is passed without a closing backslash,
  // which has to be added before the file name.
  EXPECT_TRUE(probe_->BuildZvdFiles(1, libraries, zv::u16(out.c_str()), false));
  EXPECT_TRUE(exists(zv::u16string(out) + u"\\lib1.zvd"));
}

TEST_F(ZvdBuildTest, FailedBuildsAreAllTriedAndReportedOnce) {
  std::u16string lib1 = file(L"f1.zvl");
  std::u16string lib2 = file(L"f2.zvl");
  file(L"f1.zvd", "stale");
  ZVStubFailBuildOf(lib1.c_str());
  std::int32_t finished = ZVStubFinishBuildCalls();
  CZV_String libraries[] = {CZV_String(lib1.c_str()), CZV_String(lib2.c_str())};
  EXPECT_FALSE(probe_->BuildZvdFiles(2, libraries, nullptr, false));
  // Swapping the last letter turns f1.zvl into f1.zvd, the name of the stale file written above.
  EXPECT_FALSE(exists(lib1.substr(0, lib1.size() - 1) + u"d")) << "the failed build left no old ZVD";
  EXPECT_TRUE(exists(lib2.substr(0, lib2.size() - 1) + u"d")) << "the second library was built all the same";
  EXPECT_EQ(1u, probe_->ErrorList.size());
  // The finishing call is left out when any library failed, although f2 was built; in the
  // successful test it comes once.
  EXPECT_EQ(finished, ZVStubFinishBuildCalls());
}

TEST_F(ZvdBuildTest, ALibraryNotNamedZvlIsNeverOverwritten) {
  // The library already has the name its output would get, so building beside it would write over
  // the source. The build has to refuse it, leave the content alone and report one error.
  std::u16string library = file(L"odd.zvd", "the library itself");
  CZV_String libraries[] = {CZV_String(library.c_str())};
  EXPECT_FALSE(probe_->BuildZvdFiles(1, libraries, nullptr, false));
  EXPECT_EQ("the library itself", read(library));
  EXPECT_EQ(1u, probe_->ErrorList.size());
}

}  // namespace
